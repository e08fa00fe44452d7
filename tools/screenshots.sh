#!/usr/bin/env bash
# Makes the README's screenshots with the headless runner.
# Usage: tools/screenshots.sh [BUILD_DIR]   (default build/gcc)
set -euo pipefail
cd "$(dirname "$0")/.."
runner="${1:-build/gcc}/xword11-headless"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The title page as the first key finds it; the solution panel after a move
# and a typed letter, as its dismissing key finds it (the screen before key 5).
"$runner" --dir "$work" --out "$work/out" --keys "ENTER RIGHT q SLASH x ESC N Q" >/dev/null
mkdir -p docs
cp "$work/out/0001.png" docs/title.png
cp "$work/out/0005.png" docs/solution.png
