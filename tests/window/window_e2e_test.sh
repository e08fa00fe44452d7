#!/usr/bin/env bash
# The game in a real window on a virtual X server: the window opens at the
# largest whole scale, shows the board, keeps its picture at 4:3 when resized,
# takes the keys typed at it and the clicks on its squares, and ends with
# exit code 0; SIGTERM and SIGINT end it with 0 too, on the title page and on
# the board. Without a display it says so in one line and exits 1.
#
# Usage: window_e2e_test.sh XWORD11 [XWORD11_HEADLESS]
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../../tools/game-window.sh
source "$(dirname "$0")/../../tools/game-window.sh"

game=$(realpath "$1")

# --- Without a display: one line on standard error, exit code 1.
set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" >"$work/out" 2>"$work/err" </dev/null
code=$?
set -e
[[ $code -eq 1 ]] || fail "without a display the exit code is $code, not 1"
[[ $(wc -l <"$work/err") -eq 1 && -n $(cat "$work/err") ]] ||
    fail "without a display standard error is not one line: $(cat "$work/err")"
echo "no display: $(cat "$work/err")"

# --- A virtual X server of our own. Its screen takes two whole scales of
# 640x480 but not three.
start_private_xvfb "$work/xvfb.log" 1400x1050x24 || fail "no virtual X server could be started"
unset SDL_VIDEODRIVER WAYLAND_DISPLAY

# Job control puts the game in a process group of its own, where SIGINT is
# not ignored as it is for background commands of a plain script.
set -m

mkdir "$work/game"
start_game() {
    (cd "$work/game" && exec "$game") 2>"$work/game.err" </dev/null &
    game_pid=$!
    window=$(timeout 20 xdotool search --sync --name "$title" 2>/dev/null | head -n1) ||
        fail "no window titled '$title' appeared"
    [[ -n $window ]] || fail "no window titled '$title' appeared"
}

# The colour of one screen pixel as RRGGBB.
screen_pixel() {
    import -window root -depth 8 -crop "1x1+$1+$2" txt:- 2>/dev/null | tail -n1 | grep -o '#[0-9A-F]\{6\}' | tr -d '#'
}

# The screen position of pixel ($1, $2) of the game's 640x480 picture, which
# fills the largest 4:3 area in the middle of the window.
picture_point() {
    # shellcheck disable=SC2034  # getwindowgeometry sets all six
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$window")"
    local width=$WIDTH height=$((WIDTH * 3 / 4))
    if ((height > HEIGHT)); then
        height=$HEIGHT
        width=$((HEIGHT * 4 / 3))
    fi
    echo "$((X + (WIDTH - width) / 2 + (2 * $1 + 1) * width / 1280))" \
         "$((Y + (HEIGHT - height) / 2 + (2 * $2 + 1) * height / 960))"
}

# Waits up to $3 seconds for picture pixel ($1, $2) to become light grey.
expect_light_grey() {
    local deadline=$((SECONDS + $3)) colour=
    while ((SECONDS < deadline)); do
        # shellcheck disable=SC2046
        colour=$(screen_pixel $(picture_point "$1" "$2"))
        [[ $colour == AAAAAA ]] && return 0
        sleep 0.25
    done
    fail "picture pixel ($1, $2) is ${colour:-unreadable}, not light grey AAAAAA"
}

send_key() {
    kill -0 "$game_pid" 2>/dev/null || return 0
    xdotool key "$1"
    sleep 0.5
}

# --- A game typed at from its first screen to its end.
start_game
eval "$(xdotool getwindowgeometry --shell "$window")"
[[ $WIDTH -eq 1280 && $HEIGHT -eq 960 ]] || fail "the window opened at ${WIDTH}x$HEIGHT, not 1280x960"
xdotool windowfocus --sync "$window"

send_key space
# A point of the light grey board area between the header band and the
# advertising panel.
expect_light_grey 480 64 15

# Resized to a wide window, the picture stays 4:3 in the middle, on black.
xdotool windowsize --sync "$window" 1000 500
sleep 0.5
expect_light_grey 480 64 5
eval "$(xdotool getwindowgeometry --shell "$window")"
bar=$(screen_pixel $((X + 40)) $((Y + HEIGHT / 2)))
[[ $bar == 000000 ]] || fail "beside the 4:3 picture the window shows $bar, not black"

# Clicks in the resized window: on the black bar, on the middle square
# (cell 63, picture pixel (167, 209)), then on a black square (picture pixel
# (23, 83)). Only the square moves the cursor; saved with Esc Y, the save's
# second line holds its cell.
click_at() {
    kill -0 "$game_pid" 2>/dev/null || return 0
    xdotool mousemove "$1" "$2" click 1
    sleep 0.5
}
click_at $((X + 40)) $((Y + HEIGHT / 2))
# shellcheck disable=SC2046
click_at $(picture_point 167 209)
# shellcheck disable=SC2046
click_at $(picture_point 23 83)

for key in Escape y space space; do
    send_key "$key"
done
expect_exit_zero 10
# Started with no terminal, the game saves in the player's data folder.
save=$XDG_DATA_HOME/xword11/xword11.sav
[[ -f $save ]] || fail "Esc Y saved no game in $save"
saved_cell=$(sed -n 2p "$save" | tr -d ' \r')
[[ $saved_cell == 63 ]] || fail "after the clicks the saved cell is '$saved_cell', not 63"
rm "$save"
echo "typed and clicked game: cursor on cell 63, exit code 0"

# --- Signals end the game at once: on the title page, which waits out its
# blinking prompt, and on the board, which sleeps until a key comes.
for signal in TERM INT; do
    start_game
    sleep 0.5
    kill -"$signal" "$game_pid"
    expect_exit_zero 5
    echo "SIG$signal on the title page: exit code 0"

    start_game
    xdotool windowfocus --sync "$window"
    send_key space
    expect_light_grey 480 64 15
    sleep 1
    kill -"$signal" "$game_pid"
    expect_exit_zero 2
    echo "SIG$signal on the board: exit code 0"
done

[[ -z $(ls -A "$work/game") ]] || fail "the game left files behind: $(ls -A "$work/game")"
echo "PASS"
