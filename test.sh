#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test, three ways:
#   build/gcc    g++, every test
#   build/clang  clang, every test, and the libFuzzer target
#   build/asan   g++ with AddressSanitizer and UndefinedBehaviorSanitizer,
#                every test
# and the web page (build/web), which the browser tests of every build load
# in Chromium.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh test
jobs=$(nproc)

tools/build-web.sh build/web

cmake -S . -B build/gcc -G Ninja -DCMAKE_CXX_COMPILER=g++ -DXWORD_WERROR=ON
cmake --build build/gcc -j "$jobs"

cmake -S . -B build/clang -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DXWORD_WERROR=ON -DXWORD_FUZZ=ON
cmake --build build/clang -j "$jobs"

cmake -S . -B build/asan -G Ninja -DCMAKE_CXX_COMPILER=g++ -DXWORD_WERROR=ON -DXWORD_SANITIZE=ON \
    -DXWORD_BENCHMARKS=OFF
cmake --build build/asan -j "$jobs"

ctest --test-dir build/gcc --output-on-failure -j "$jobs"
ctest --test-dir build/clang --output-on-failure -j "$jobs"
ctest --test-dir build/asan --output-on-failure -j "$jobs"
