#!/usr/bin/env bash
# Installs what is missing, builds the editor and opens it on an example diagram.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh release
example=examples/Tour.tlf
if [ -f "$example" ]; then
  exec build/release/src/tidalog "$@" "$example"
fi
exec build/release/src/tidalog "$@"
