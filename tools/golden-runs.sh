#!/usr/bin/env bash
# Runs the golden scenarios (tests/golden/scenarios.sh) with a headless
# runner and writes what each one left: for every scenario a listing of the
# pixel signature of each screen, the exit code and the save file's bytes,
# and the screens themselves, one file per distinct picture.
#
# Usage: tools/golden-runs.sh RUNNER OUTPUT_DIR
#   OUTPUT_DIR/<scenario>.txt        the listing
#   OUTPUT_DIR/pictures/<sig>.png    each distinct screen, named by its signature
set -euo pipefail
runner=$(realpath "$1")
output=$2
here=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=../tests/golden/scenarios.sh
source "$here/tests/golden/scenarios.sh"

mkdir -p "$output/pictures"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

trim() {
    local text=$1
    text=${text#"${text%%[![:space:]]*}"}
    printf '%s' "${text%"${text##*[![:space:]]}"}"
}

while IFS='|' read -r name setup options keys; do
    name=$(trim "$name")
    setup=$(trim "$setup")
    options=$(trim "$options")
    keys=$(trim "$keys")
    [[ -n $name ]] || continue
    dir="$work/$name"
    mkdir -p "$dir/game"
    if [[ $setup == from\ * ]]; then
        cp -a "$work/${setup#from }/game/." "$dir/game/"
    elif [[ -n $setup ]]; then
        (cd "$dir/game" && eval "$setup")
    fi
    set +e
    # shellcheck disable=SC2086
    "$runner" --dir "$dir/game" --out "$dir/out" $options --keys "$keys" >/dev/null 2>"$dir/stderr"
    status=$?
    set -e
    {
        echo "keys: $keys"
        echo "runner exit: $status"
        echo "game exit: $(cat "$dir/out/exit-code" 2>/dev/null || echo none)"
        if [[ -f $dir/game/xword11.sav ]]; then
            echo "save: $(od -An -tx1 -v "$dir/game/xword11.sav" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')"
        else
            echo "save: none"
        fi
        echo "left: $(cd "$dir/game" && find . -mindepth 1 | sort | tr '\n' ' ')"
        # One line per screen: its file name and the signature of its pixels.
        for picture in "$dir"/out/*.png; do
            signature=$(identify -format '%#' "$picture")
            echo "$(basename "$picture") ${signature:0:16}"
            # Kept as 16-colour palette pictures: the same pixels, a third of the size.
            [[ -f $output/pictures/${signature:0:16}.png ]] ||
                convert "$picture" -type Palette -define png:compression-level=9 \
                    "PNG8:$output/pictures/${signature:0:16}.png"
        done
    } >"$output/$name.txt"
    # Later scenarios may start from this one's save.
    rm -rf "$dir/out"
done < <(golden_scenarios)
