#!/usr/bin/env bash
# Builds the web page with Debian's emscripten: build/web/page holds
# index.html, xword11.js, xword11.wasm, the web app manifest with its icons
# and the service worker, ready for any static web server. The icons are
# drawn by the game's icon tool, built natively first in BUILD_DIR/native.
# Usage: tools/build-web.sh [BUILD_DIR]   (default build/web)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/web}
cmake -S . -B "$build/native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DXWORD_TESTS=OFF -DXWORD_BENCHMARKS=OFF >/dev/null
cmake --build "$build/native" --target xword_make_icon
# The optimiser of Debian's emscripten needs Debian's acorn.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DXWORD_TESTS=OFF -DXWORD_BENCHMARKS=OFF \
    -DXWORD_MAKE_ICON="$(realpath "$build/native/xword_make_icon")" >/dev/null
cmake --build "$build"
