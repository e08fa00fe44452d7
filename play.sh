#!/usr/bin/env bash
# Builds the game and plays it in a window; with --web, builds the web page
# and serves it on this machine, for a browser.
# Usage: ./play.sh [--web [PORT]]
set -euo pipefail
cd "$(dirname "$0")"
if [[ "${1:-}" == --web ]]; then
    port=${2:-8011}
    tools/install-deps.sh web
    tools/build-web.sh build/web
    echo "The game is at http://127.0.0.1:$port/ (Ctrl+C stops the server)"
    exec python3 -m http.server --bind 127.0.0.1 --directory build/web/page "$port"
fi
tools/install-deps.sh play
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DXWORD_TESTS=OFF -DXWORD_BENCHMARKS=OFF >/dev/null
cmake --build build/release --target xword11
exec build/release/xword11
