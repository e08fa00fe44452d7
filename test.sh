#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test:
#   build/gcc    g++: every test of its own binaries (unit tests, golden
#                runs, the window under Xvfb), and the checks of what is
#                built once: the web page (build/web) in the browsers, and
#                the Debian package, which its test builds itself
#   build/clang  clang, every test of its own binaries, and the libFuzzer
#                target
#   build/asan   g++ with AddressSanitizer and UndefinedBehaviorSanitizer,
#                every test of its own binaries
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh test
jobs=$(nproc)

tools/build-web.sh build/web

cmake -S . -B build/gcc -G Ninja -DCMAKE_CXX_COMPILER=g++ -DXWORD_WERROR=ON
cmake --build build/gcc -j "$jobs"

# What is built once is checked once, in the g++ build.
once=(-DXWORD_BROWSER_TESTS=OFF -DXWORD_PACKAGE_TESTS=OFF)

cmake -S . -B build/clang -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DXWORD_WERROR=ON -DXWORD_FUZZ=ON "${once[@]}"
cmake --build build/clang -j "$jobs"

cmake -S . -B build/asan -G Ninja -DCMAKE_CXX_COMPILER=g++ -DXWORD_WERROR=ON -DXWORD_SANITIZE=ON \
    -DXWORD_BENCHMARKS=OFF "${once[@]}"
cmake --build build/asan -j "$jobs"

# Many tests spend most of their time waiting (the title's blink, the
# store's time-outs, a browser's start), so on a machine of few cores at
# least four run at a time.
test_jobs=$(( jobs < 4 ? 4 : jobs ))
ctest --test-dir build/gcc --output-on-failure -j "$test_jobs"
ctest --test-dir build/clang --output-on-failure -j "$test_jobs"
ctest --test-dir build/asan --output-on-failure -j "$test_jobs"
