#!/usr/bin/env bash
# Installs what is missing, builds the editor (Release) and starts it, optionally on a stage file.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQEX_TESTS=OFF -DQEX_BENCH=OFF >/dev/null
cmake --build build --target qex-profiler
exec build/src/app/qex-profiler "$@"
