#!/usr/bin/env bash
# Builds the web page with Debian's emscripten: build/web/page holds
# index.html, xword11.js and xword11.wasm, ready for any static web server.
# Usage: tools/build-web.sh [BUILD_DIR]   (default build/web)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/web}
# The optimiser of Debian's emscripten needs Debian's acorn.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DXWORD_TESTS=OFF -DXWORD_BENCHMARKS=OFF >/dev/null
cmake --build "$build"
