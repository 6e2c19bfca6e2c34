#!/usr/bin/env bash
# Runs clang-tidy with the root .clang-tidy over the tree's own source files (programs, tests,
# benchmarks, fuzz targets) and fails on any finding.
# Usage: scripts/clang-tidy.sh [-j JOBS] [--changed BASE] [BUILD_DIR]
#   -j JOBS         files checked at once (default: one per core)
#   --changed BASE  only the sources changed since the merge base with BASE (committed or not,
#                   new files too) and those that include a changed header, directly or not
#   BUILD_DIR       default build; configured here if it has no compile_commands.json yet (the
#                   checks need only the configured tree, not a built one). The fuzz targets are
#                   checked in BUILD_DIR-fuzz, configured here with clang++ the same way.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
base=
while [[ $# -gt 0 ]]; do
  case $1 in
    -j) jobs=$2; shift 2 ;;
    -j*) jobs=${1#-j}; shift ;;
    --changed) base=$2; shift 2 ;;
    *) break ;;
  esac
done
build=${1:-build}
fuzz_build=$build-fuzz
tidy=$(command -v clang-tidy-14 || command -v clang-tidy)
runner=$(command -v run-clang-tidy-14 || command -v run-clang-tidy)

if [[ ! -f "$build/compile_commands.json" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQEX_TESTS=ON -DQEX_BENCH=ON >/dev/null
fi
if [[ ! -f "$fuzz_build/compile_commands.json" ]]; then
  cmake -S . -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DQEX_FUZZ=ON -DQEX_BENCH=OFF >/dev/null
fi

# File patterns (regular expressions on absolute paths) for the build and for the fuzz build.
tree=(); fuzz=()
if [[ -z $base ]] || ! git diff --quiet "$(git merge-base "$base" HEAD)" -- .clang-tidy; then
  tree=("^$PWD/(src|tests|bench)/"); fuzz=("^$PWD/fuzz/")
else
  dirs=(src tests bench fuzz)
  mapfile -t changed < <(git diff --name-only --diff-filter=d "$(git merge-base "$base" HEAD)" -- "${dirs[@]}"
    git ls-files --others --exclude-standard -- "${dirs[@]}")
  sources=(); headers=(); seen=" "
  for f in "${changed[@]}"; do
    case $f in *.h) headers+=("$f") ;; *.cpp) sources+=("$f") ;; esac
  done
  # A header is checked through the sources that include it: follow the includes outwards.
  while [[ ${#headers[@]} -gt 0 ]]; do
    names=$(printf '%s\n' "${headers[@]##*/}" | sed 's/\./\\./g' | paste -sd'|')
    headers=()
    while IFS= read -r f; do
      [[ $seen == *" $f "* ]] && continue
      seen+="$f "
      case $f in *.h) headers+=("$f") ;; *.cpp) sources+=("$f") ;; esac
    done < <(grep -rlE "^#include \"([^\"]*/)?($names)\"" "${dirs[@]}" || true)
  done
  for f in $(printf '%s\n' "${sources[@]}" | sort -u); do
    pattern="^$PWD/$(sed 's/[.+]/\\&/g' <<<"$f")\$"
    case $f in fuzz/*) fuzz+=("$pattern") ;; *) tree+=("$pattern") ;; esac
  done
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
check() { # build folder, file patterns...
  [[ $# -gt 1 ]] || return 0
  "$runner" -quiet -clang-tidy-binary "$tidy" -p "$1" -j"$jobs" "${@:2}" 2>&1 | sed 's/\x1b\[[0-9;]*m//g' >>"$log" || true
}
# Only the tree's own files: not the code generated into the build folders.
check "$build" "${tree[@]}"
check "$fuzz_build" "${fuzz[@]}"
if grep -qE '(warning|error):' "$log"; then
  grep -vE '^(\S*clang-tidy\S* |[0-9]+ warnings? generated|Suppressed [0-9]+ warnings|Use -header-filter|Running clang-tidy)' "$log"
  echo "clang-tidy: findings above" >&2
  exit 1
fi
echo "clang-tidy: clean ($(grep -cE '^\S*clang-tidy\S* ' "$log" || true) files)"
