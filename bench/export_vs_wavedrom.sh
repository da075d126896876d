#!/bin/sh
# Times `tidalog --export x.svg` against wavedrom-cli on the same diagrams (50 signals x 200
# transitions, then 500 x 2000). Usage: bench/export_vs_wavedrom.sh [BUILD_DIR]
# wavedrom-cli is taken from the PATH, or installed with npm into a temporary folder.
set -eu
build=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
cmake --build "$here/$build" --target tidalog bench_export_vs_wavedrom -j2 >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if command -v wavedrom-cli >/dev/null 2>&1; then
  wavedrom=$(command -v wavedrom-cli)
else
  npm install --silent --prefix "$tmp/npm" wavedrom-cli >/dev/null
  wavedrom="$tmp/npm/node_modules/.bin/wavedrom-cli"
fi
bench="$here/$build/bench/bench_export_vs_wavedrom"
# the real program when it dispatches --export, else the same command inside the bench program
tidalog="$here/$build/src/tidalog"
if ! QT_QPA_PLATFORM=offscreen "$tidalog" --export "$tmp/probe.png" /nonexistent.tlf 2>&1 | grep -q "nonexistent.tlf: "; then
  echo "note: $tidalog does not dispatch --export; timing the same command in the bench program" >&2
  tidalog="$bench"
fi
"$bench" "$tidalog" "$wavedrom"
