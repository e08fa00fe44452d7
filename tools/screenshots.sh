#!/usr/bin/env bash
# Makes the README's screenshots with the headless runner.
# Usage: tools/screenshots.sh [BUILD_DIR]   (default build/gcc)
set -euo pipefail
cd "$(dirname "$0")/.."
runner="${1:-build/gcc}/xword11-headless"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p docs

# The title page as the first key finds it; the solution panel after a move
# and a typed letter, as its dismissing key finds it (the screen before key 5).
"$runner" --dir "$work" --out "$work/out" --keys "ENTER RIGHT q SLASH x ESC N Q" >/dev/null
cp "$work/out/0001.png" docs/title.png
cp "$work/out/0005.png" docs/solution.png

# The board with ODOR, BATH and TRIUMPH typed and the cursor back on cell 2,
# as the script's last key finds it.
rm -rf "$work/out"
"$runner" --dir "$work" --out "$work/out" --keys "ENTER O RIGHT D RIGHT O RIGHT R RIGHT B RIGHT A RIGHT T RIGHT H
    RIGHT RIGHT DOWN DOWN DOWN DOWN T RIGHT R RIGHT I RIGHT U RIGHT M RIGHT P RIGHT H
    UP UP UP UP LEFT LEFT LEFT LEFT LEFT F1" >/dev/null
cp "$work/out/0045.png" docs/board.png
