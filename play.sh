#!/usr/bin/env bash
# Builds the game and plays it in a window.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh play
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DXWORD_TESTS=OFF -DXWORD_BENCHMARKS=OFF >/dev/null
cmake --build build/release --target xword11
exec build/release/xword11
