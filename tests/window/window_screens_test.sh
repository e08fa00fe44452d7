#!/usr/bin/env bash
# The window shows what the headless runner shows, pixel for pixel: one whole
# run, from the title page over the board (letters typed, overwritten and
# erased, cursor moves, the solution shown and put away), Esc, the save
# prompt and the closing screens down to the text-mode credits, typed at the
# real window on a virtual X server at 1x (640x480 screen, 640x480 window) and
# at 2x (1920x1080 screen, 1280x960 window).
#
# The runner gives the screen before each key of the script and the last
# one. Before each key is typed at the window, and after the last, the
# window's whole picture must become that screen scaled to the window: the
# largest 4:3 area in the middle, on black, graphics at a whole scale and the
# 640x400 text mode stretched over the same area with each window row taken
# from the text row under its centre. A key on the title page takes effect
# at the end of the prompt's blink cycle and the prompt blinks meanwhile, so
# each screen is waited for, up to a few seconds, not expected at once. Both
# runs end with exit code 0; the window closes on one more key after its
# last screen.
#
# A screen that does not come up is written as NAME-expected.png,
# NAME-actual.png and NAME-diff.png under window-screens-failures/SCALE/ in
# the test's working directory, and named.
#
# Usage: window_screens_test.sh XWORD11 XWORD11_HEADLESS
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../../tools/window-screens.sh
source "$(dirname "$0")/../../tools/window-screens.sh"

game=$(realpath "$1")
runner=$(realpath "$2")

# Cell 1 gets C, the next one R then O over it; two rows down an S is typed
# and erased, a T typed instead; a shifted W goes one cell up and left. The
# solution is shown with / and put away with X. Esc, N: no save; Enter ends
# the advertising spots and leaves the credits.
keys=(ENTER c RIGHT r o DOWN DOWN s SPACE t LEFT UP W SLASH x ESC N ENTER)

# The xdotool name of a key of the runner's script.
xdotool_key() {
    case $1 in
        ENTER) echo Return ;;
        ESC) echo Escape ;;
        SPACE) echo space ;;
        SLASH) echo slash ;;
        BACKSLASH) echo backslash ;;
        BACKSPACE) echo BackSpace ;;
        TAB) echo Tab ;;
        UP) echo Up ;;
        DOWN) echo Down ;;
        LEFT) echo Left ;;
        RIGHT) echo Right ;;
        HOME) echo Home ;;
        END) echo End ;;
        PGUP) echo Prior ;;
        PGDN) echo Next ;;
        INS) echo Insert ;;
        DEL) echo Delete ;;
        F[1-9] | F1[0-2]) echo "$1" ;;
        [a-z0-9]) echo "$1" ;;
        [A-Z]) echo "shift+${1,,}" ;;
        *) fail "the key $1 has no xdotool name here" ;;
    esac
}
for key in "${keys[@]}"; do
    xdotool_key "$key" >/dev/null
done

# --- Every screen of the run, off-screen. The runner starts with both locks
# off, as a fresh virtual X server's keyboard does.
mkdir "$work/headless-dir"
code=0
"$runner" --dir "$work/headless-dir" --out "$work/headless" --keys "${keys[*]}" || code=$?
[[ $code -eq 0 && $(cat "$work/headless/exit-code") == 0 ]] ||
    fail "the headless runner ended with $code, exit-code file '$(cat "$work/headless/exit-code" 2>/dev/null)', not 0"
screens=()
for ((i = 1; i <= ${#keys[@]}; i++)); do
    screens+=("$(printf '%04d' "$i")")
done
screens+=(final)
for name in "${screens[@]}"; do
    [[ -f $work/headless/$name.png ]] || fail "the headless runner wrote no $name.png"
done

unset SDL_VIDEODRIVER WAYLAND_DISPLAY

# --- The same keys typed at the window, at $1 on a screen of $2, where the
# window opens at $3.
window_run() {
    scale=$1
    start_private_xvfb "$work/xvfb.log" "$2x24" || fail "no virtual X server could be started"
    rm -rf "$work/game" "$XDG_DATA_HOME"
    mkdir "$work/game"
    (cd "$work/game" && exec "$game") 2>"$work/game.err" </dev/null &
    game_pid=$!
    find_game_window || fail "at $scale no window titled '$title' became viewable"
    # shellcheck disable=SC2034  # getwindowgeometry sets all six
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [[ ${WIDTH}x$HEIGHT == "$3" ]] || fail "at $scale the window opened at ${WIDTH}x$HEIGHT, not $3"
    scale_screens "$WIDTH" "$HEIGHT"
    xdotool windowfocus --sync "$window"

    local i
    for ((i = 0; i < ${#keys[@]}; i++)); do
        expect_screen "${screens[i]}"
        xdotool key "$(xdotool_key "${keys[i]}")"
    done
    expect_screen final

    # One more key closes the window.
    xdotool key Return
    expect_exit_zero 10
    stop_private_xvfb
    echo "$scale: ${#screens[@]} screens as in the headless runner, exit code 0"
}

window_run 1x 640x480 640x480
window_run 2x 1920x1080 1280x960
echo "PASS"
