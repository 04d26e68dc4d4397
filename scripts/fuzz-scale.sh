#!/usr/bin/env bash
# Builds and runs the libFuzzer target of the scale's weight line reader with clang (the CMake
# build uses g++). Usage: scripts/fuzz-scale.sh [seconds, default 60] [extra libFuzzer flags...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${KT_FUZZ_DIR:-$root/build-fuzz}
seconds=${1:-60}
# libFuzzer takes 0 as "no limit" and stops parsing at the first non-digit: anything but a whole
# number of seconds would run for ever.
if ! [[ $seconds =~ ^[0-9]+$ ]] || [ "$((10#$seconds))" -eq 0 ]; then
  echo "fuzz-scale.sh: the first argument is how long to fuzz, a whole number of seconds above 0 (got '$seconds')" >&2
  echo "usage: scripts/fuzz-scale.sh [seconds, default 60] [extra libFuzzer flags...]" >&2
  exit 2
fi
seconds=$((10#$seconds))
shift || true
mkdir -p "$out/corpus"
clang++-14 -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -I"$root" "$root/tests/fuzz/fuzz_weight_line_reader.cpp" "$root/scale/WeightLineReader.cpp" \
  "$root/scale/ReadingStability.cpp" \
  -o "$out/fuzz_weight_line_reader"
# A few real lines to start from.
printf '\x05ST,GS,+  12.35kg\r\n' > "$out/corpus/line"
printf '\x30kg\r\r\nST,US,-   0.40kg\r\nxx' > "$out/corpus/held"
"$out/fuzz_weight_line_reader" -max_total_time="$seconds" -max_len=20000 "$@" "$out/corpus"
