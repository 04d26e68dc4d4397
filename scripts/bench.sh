#!/usr/bin/env bash
# `make bench`: every Google Benchmark program of bench/, on the offscreen platform.
set -euo pipefail
build=${1:-build}
export QT_QPA_PLATFORM=offscreen
export KT_BUILD_DIR=$(cd "$build" && pwd)
export KT_SOURCE_DIR=$(pwd)
for b in "$build"/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_counters_tabular=true
done
