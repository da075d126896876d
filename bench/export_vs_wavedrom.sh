#!/bin/sh
# Times `tidalog --export x.svg` against wavedrom-cli on the same diagrams (50 signals x 200
# transitions, then 500 x 2000). Usage: bench/export_vs_wavedrom.sh [BUILD_DIR]
# wavedrom-cli is taken from the PATH, or installed once with npm into BUILD_DIR/bench/wavedrom;
# where npm cannot install it (no network), tidalog is timed alone against the last known figures.
set -eu
build=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if ! cmake --build "$here/$build" --target tidalog bench_export_vs_wavedrom -j2 >"$tmp/build.log" 2>&1; then
  tail -n 30 "$tmp/build.log" >&2
  echo "the build failed" >&2
  exit 1
fi
npm_prefix="$here/$build/bench/wavedrom"
if command -v wavedrom-cli >/dev/null 2>&1; then
  wavedrom=$(command -v wavedrom-cli)
elif [ -x "$npm_prefix/node_modules/.bin/wavedrom-cli" ] ||
     npm install --silent --prefix "$npm_prefix" wavedrom-cli >"$tmp/npm.log" 2>&1; then
  wavedrom="$npm_prefix/node_modules/.bin/wavedrom-cli"
else
  echo "note: npm could not install wavedrom-cli (no network?); timing tidalog alone" >&2
  wavedrom=none
fi
bench="$here/$build/bench/bench_export_vs_wavedrom"
# the real program when it dispatches --export, else the same command inside the bench program
tidalog="$here/$build/src/tidalog"
if ! QT_QPA_PLATFORM=offscreen "$tidalog" --export "$tmp/probe.png" /nonexistent.tlf 2>&1 | grep -q "nonexistent.tlf: "; then
  echo "note: $tidalog does not dispatch --export; timing the same command in the bench program" >&2
  tidalog="$bench"
fi
"$bench" "$tidalog" "$wavedrom"
