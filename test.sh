#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through ctest: the full
# build, the whole test suite again under ASan+UBSan (offscreen, built with clang), and short
# fuzz runs.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
# The compiler cache, where there is one, makes a rebuild cheap.
# Paths inside the tree are hashed relative to it, so that every clone shares the cache.
if command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR="$PWD"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQEX_TESTS=ON -DQEX_BENCH=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

# Every layer, both programs and all their tests (and the fuzz targets below) under ASan,
# LSan and UBSan; the first finding fails the test.
export ASAN_OPTIONS=detect_stack_use_after_return=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DCMAKE_CXX_COMPILER=clang++ -DQEX_SANITIZE=ON -DQEX_TESTS=ON -DQEX_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
# clang 14's leak checker misreads the thread-local block of a library opened at run time on this
# C library and crashes at exit after a test has passed: Qt's JPEG reader opens libjpeg, whose
# SIMD flag is thread-local. Loaded at the start, its block is a static one, which it reads right.
jpeg=$(ldd "$(find /usr/lib -path '*qt6/plugins/imageformats/libqjpeg.so' | head -n 1)" | awk '/libjpeg/ {print $3}' || true)
LD_PRELOAD="$jpeg" ctest --test-dir build-asan --output-on-failure -j"$jobs"

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DQEX_FUZZ=ON -DQEX_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$jobs"
ctest --test-dir build-fuzz --output-on-failure -L fuzz -j"$jobs"
