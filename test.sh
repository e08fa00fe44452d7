#!/usr/bin/env bash
# Builds everything with warnings as errors (g++ and clang) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh test
jobs=$(nproc)

cmake -S . -B build/gcc -G Ninja -DCMAKE_CXX_COMPILER=g++ -DXWORD_WERROR=ON
cmake --build build/gcc -j "$jobs"

cmake -S . -B build/clang -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DXWORD_WERROR=ON -DXWORD_FUZZ=ON
cmake --build build/clang -j "$jobs"

ctest --test-dir build/gcc --output-on-failure -j "$jobs"
