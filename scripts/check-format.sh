#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from the house style (.clang-format); lists them.
# `clang-format -i FILE` (or `git clang-format` for changed lines) puts a file right.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${files[@]}"
echo "format: ${#files[@]} files as .clang-format says"
