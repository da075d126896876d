#!/usr/bin/env bash
# Makes the example project files from their text form with the editor's own encoder:
#   examples/make_examples.sh [path/to/tidalog]
# Edit a NAME.txt (the lines `tidalog --decode NAME.tlf` prints), then run this to refresh NAME.tlf.
set -euo pipefail
cd "$(dirname "$0")"
tidalog=${1:-../build/release/src/tidalog}
for text in *.txt; do
  "$tidalog" --encode "$text" "${text%.txt}.tlf"
done
