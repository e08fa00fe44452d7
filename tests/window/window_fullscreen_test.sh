#!/usr/bin/env bash
# Full screen under a window manager: started with --fullscreen on a
# 1920x1080 screen, the game fills the screen with its picture in the
# largest 4:3 area in the middle (a scale of 2.25), on black; Alt+Enter
# puts it in a window of 1280x960 and back, and every time the window
# shows the headless runner's screen scaled to its new size: the title page
# and the board. Started in a window and maximised, it comes back from full
# screen maximised; made smaller than 320x240 it keeps that size.
#
# A screen that does not come up is written as NAME-expected.png,
# NAME-actual.png and NAME-diff.png under window-screens-failures/SIZE/ in
# the test's working directory, and named.
#
# Usage: window_fullscreen_test.sh XWORD11 XWORD11_HEADLESS
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../../tools/window-screens.sh
source "$(dirname "$0")/../../tools/window-screens.sh"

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
# Alt+F10 toggles a window's maximised state.
cat >"$work/openbox.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <keyboard>
    <keybind key="A-F10"><action name="ToggleMaximize"/></keybind>
  </keyboard>
</openbox_config>
XML
openbox --config-file "$work/openbox.xml" >"$work/openbox.log" 2>&1 &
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
find_game_window || fail "no window titled '$title' became viewable"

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
leave_game() {
    type_keys 0.5 Escape n Return Return Return
    expect_exit_zero 10
}
leave_game

# True when the window manager has the window maximised both ways.
maximised() {
    local state
    state=$(xprop -id "$window" _NET_WM_STATE)
    [[ $state == *_NET_WM_STATE_MAXIMIZED_VERT* && $state == *_NET_WM_STATE_MAXIMIZED_HORZ* ]]
}

# Waits for the window to be maximised ("yes") or not ("not"), at the size $2.
expect_maximised() {
    local deadline=$((SECONDS + 10)) state
    for (( ; ; )); do
        # shellcheck disable=SC2034  # getwindowgeometry sets all six
        local X Y SCREEN WINDOW
        eval "$(xdotool getwindowgeometry --shell "$window")"
        state=not
        if maximised; then state=yes; fi
        if [[ $state == "$1" && ${WIDTH}x$HEIGHT == "$2" ]]; then return 0; fi
        ((SECONDS < deadline)) ||
            fail "the window is ${WIDTH}x$HEIGHT, $(xprop -id "$window" _NET_WM_STATE), not $1 maximised at $2"
        sleep 0.1
    done
}

(cd "$work/game" && exec "$game") 2>"$work/game.err" </dev/null &
game_pid=$!
find_game_window || fail "no window titled '$title' became viewable"
expect_maximised not 1280x960
xdotool windowfocus --sync "$window"
xdotool key Return
xdotool key alt+F10
deadline=$((SECONDS + 10))
until maximised; do
    ((SECONDS < deadline)) || fail "the window manager did not maximise the window"
    sleep 0.1
done
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
maximised_size=${WIDTH}x$HEIGHT
expect_at "$maximised_size" board
xdotool key alt+Return
expect_at 1920x1080 board
xdotool key alt+Return
expect_maximised yes "$maximised_size"
expect_at "$maximised_size" board
echo "maximised, full screen and back: maximised at $maximised_size"

# Below the smallest size the window keeps 320x240.
xdotool key alt+F10
expect_maximised not 1280x960
xdotool windowsize --sync "$window" 200 100 || true
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
((WIDTH >= 320 && HEIGHT >= 240)) || fail "the window shrank to ${WIDTH}x$HEIGHT, below 320x240"
smallest=${WIDTH}x$HEIGHT
# Below one picture pixel per window pixel, the pixels each window pixel
# covers are mixed.
xdotool windowsize --sync "$window" 333 250 || true
expect_at 333x250 board
echo "smallest window: $smallest for 200x100; at 333x250 the board, mixed"
leave_game
echo "PASS"
