#!/usr/bin/env bash
# Runs clang-tidy with the root .clang-tidy over every source file of the tree (programs,
# tests, benchmarks) and fails on any finding.
# Usage: scripts/clang-tidy.sh [BUILD_DIR]   (default build; configured here if it has no
# compile_commands.json yet: the checks need only the configured tree, not a built one)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
tidy=$(command -v clang-tidy-14 || command -v clang-tidy)
runner=$(command -v run-clang-tidy-14 || command -v run-clang-tidy)

if [[ ! -f "$build/compile_commands.json" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQEX_TESTS=ON -DQEX_BENCH=ON >/dev/null
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Only the tree's own files: not the code generated into the build folder.
"$runner" -quiet -clang-tidy-binary "$tidy" -p "$build" -j"$(nproc)" "^$PWD/(src|tests|bench|fuzz)/" 2>&1 |
  sed 's/\x1b\[[0-9;]*m//g' >"$log" || true
if grep -qE '(warning|error):' "$log"; then
  grep -vE '^(clang-tidy|[0-9]+ warnings? generated|Suppressed [0-9]+ warnings|Use -header-filter|Running clang-tidy)' "$log"
  echo "clang-tidy: findings above" >&2
  exit 1
fi
echo "clang-tidy: clean"
