# shellcheck shell=bash
# The variables named below are the sourcing script's:
# shellcheck disable=SC2154,SC2153
# What the tests that compare the game's window with the headless runner's
# screens share, besides tools/game-window.sh (which this sources): the
# runner's screens scaled as the window shows them, and a wait for the
# window to show one. The pictures of a screen that does not come up go
# under window-screens-failures/ in the working directory. Source this file;
# the script sets
#   screens   the names of the runner's screens (0001, ..., final), whose
#             pictures are $work/headless/NAME.png;
#   scale     the name of the run, for messages and the failure folder;
#   window, game_pid, WIDTH, HEIGHT   the window, the game and its size.
# shellcheck source=../tools/game-window.sh
source "$(dirname "${BASH_SOURCE[0]}")/game-window.sh"

failures="$PWD/window-screens-failures"
rm -rf "$failures"

# The runner's screens scaled to a window of $1 x $2, as raw 8-bit RGB in
# $work/expected/.
scale_screens() {
    local width=$1 height=$2 name
    local picture_width=$width picture_height=$((width * 3 / 4))
    if ((picture_height > height)); then
        picture_height=$height
        picture_width=$((height * 4 / 3))
    fi
    local left=$(((width - picture_width) / 2)) top=$(((height - picture_height) / 2))
    rm -rf "$work/expected"
    mkdir "$work/expected"
    # -sample takes each target pixel from the source pixel under its
    # centre; its offset, a hair over a half (ImageMagick takes a hair off),
    # puts a centre that falls on the edge between two source pixels in the
    # second, as the game does. A graphics picture smaller than 640x480 is
    # mixed instead: -scale averages the pixels each target pixel covers,
    # rounding its own way, so such screens match within a channel level or
    # two. So is a picture between whole multiples, after -sample has made
    # the screen as large as the next whole multiple.
    local resize=(-define sample:offset=50.0001 -sample)
    screens_fuzz=
    if ((picture_width < 640)); then
        resize=(-scale)
        screens_fuzz=1%
    elif ((picture_width % 640 != 0)); then
        resize=(-sample "$(((picture_width + 639) / 640 * 100))%" -scale)
        screens_fuzz=1%
    fi
    for name in "${screens[@]}"; do
        convert -size "${width}x$height" xc:black \
            \( "$work/headless/$name.png" "${resize[@]}" "${picture_width}x$picture_height!" \) \
            -geometry "+$left+$top" -composite -colorspace sRGB -depth 8 "rgb:$work/expected/$name.rgb"
    done
}

# True when the window's picture in $work/actual.rgb is screen $1.
shows_screen() {
    if [[ -z $screens_fuzz ]]; then
        cmp -s "$work/expected/$1.rgb" "$work/actual.rgb"
        return
    fi
    local differing
    differing=$(compare -metric AE -fuzz "$screens_fuzz" -size "${WIDTH}x$HEIGHT" -depth 8 \
        "rgb:$work/expected/$1.rgb" "rgb:$work/actual.rgb" null: 2>&1) || true
    [[ $differing == 0 ]]
}

# Waits up to a few seconds for the window to show screen $1 of the runner.
expect_screen() {
    local name=$1 deadline=$((SECONDS + 8))
    for (( ; ; )); do
        kill -0 "$game_pid" 2>/dev/null || fail "at $scale the game ended before showing $name.png"
        if import -window "$window" -colorspace sRGB -depth 8 "rgb:$work/actual.rgb" 2>/dev/null &&
            shows_screen "$name"; then
            return 0
        fi
        ((SECONDS < deadline)) || break
        sleep 0.05
    done
    local folder=$failures/$scale
    mkdir -p "$folder"
    convert -size "${WIDTH}x$HEIGHT" -depth 8 "rgb:$work/expected/$name.rgb" "$folder/$name-expected.png"
    import -window "$window" -colorspace sRGB -depth 8 "$folder/$name-actual.png" ||
        fail "at $scale the window could not be captured for $name.png"
    local pixels area
    pixels=$(compare -metric AE ${screens_fuzz:+-fuzz "$screens_fuzz"} "$folder/$name-expected.png" "$folder/$name-actual.png" \
        "$folder/$name-diff.png" 2>&1 >/dev/null) || true
    area=$(convert "$folder/$name-expected.png" "$folder/$name-actual.png" -compose difference -composite \
        -format '%@' info: 2>/dev/null) || true
    fail "at $scale the window does not show the runner's $name.png: $pixels pixels differ (within $area);" \
        "expected $folder/$name-expected.png, actual $folder/$name-actual.png, difference $folder/$name-diff.png"
}
