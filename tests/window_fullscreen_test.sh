#!/usr/bin/env bash
# Full screen under a window manager: started with --fullscreen on a
# 1920x1080 screen, the game fills the screen with its picture in the
# largest 4:3 area in the middle (a scale of 2.25), on black; Alt+Enter
# puts it in a window of 1280x960 and back, and every time the window
# shows the headless runner's screen scaled to its new size: the title page
# and the board.
#
# A screen that does not come up is written as NAME-expected.png,
# NAME-actual.png and NAME-diff.png under window-screens-failures/SIZE/ in
# the test's working directory, and named.
#
# Usage: window_fullscreen_test.sh XWORD11 XWORD11_HEADLESS
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../tools/window-screens.sh
source "$(dirname "$0")/../tools/window-screens.sh"

game=$(realpath "$1")
runner=$(realpath "$2")
command -v openbox >/dev/null || fail "openbox, the window manager this test runs under, is missing"

# The title page, and the board as it stands before its first key.
mkdir "$work/headless-dir"
"$runner" --dir "$work/headless-dir" --out "$work/headless" --keys "ENTER RIGHT" >/dev/null ||
    fail "the headless runner failed"
mv "$work/headless/0001.png" "$work/headless/title.png"
mv "$work/headless/0002.png" "$work/headless/board.png"
screens=(title board)

unset SDL_VIDEODRIVER WAYLAND_DISPLAY
start_private_xvfb "$work/xvfb.log" 1920x1080x24 || fail "no virtual X server could be started"
openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
stop_window_manager() {
    kill "$wm_pid" 2>/dev/null || true
    wait "$wm_pid" 2>/dev/null || true
    cleanup_game_window
}
trap stop_window_manager EXIT
# The window manager has taken the screen once it names itself on the root.
for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

mkdir "$work/game"
(cd "$work/game" && exec "$game" --fullscreen) 2>"$work/game.err" </dev/null &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "$title" 2>/dev/null | head -n1) ||
    fail "no window titled '$title' became viewable"
[[ -n $window ]] || fail "no window titled '$title' became viewable"

# Waits for the window to take size $1 (WIDTHxHEIGHT), then for it to show
# screen $2.
expect_at() {
    local deadline=$((SECONDS + 10))
    for (( ; ; )); do
        # shellcheck disable=SC2034  # getwindowgeometry sets all six
        local X Y SCREEN WINDOW
        eval "$(xdotool getwindowgeometry --shell "$window")"
        [[ ${WIDTH}x$HEIGHT == "$1" ]] && break
        ((SECONDS < deadline)) || fail "the window is ${WIDTH}x$HEIGHT, not $1"
        sleep 0.1
    done
    scale=$1
    scale_screens "$WIDTH" "$HEIGHT"
    expect_screen "$2"
    echo "$1: the runner's $2 screen"
}

expect_at 1920x1080 title
xdotool windowfocus --sync "$window"
xdotool key alt+Return
expect_at 1280x960 title
xdotool key alt+Return
expect_at 1920x1080 title
xdotool key Return
expect_at 1920x1080 board
xdotool key alt+Return
expect_at 1280x960 board

# Esc, no saving, past the closing screens, and a key to close the window.
for key in Escape n Return Return Return; do
    kill -0 "$game_pid" 2>/dev/null || break
    xdotool key "$key"
    sleep 0.5
done
expect_exit_zero 10
echo "PASS"
