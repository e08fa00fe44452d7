#!/usr/bin/env bash
# Where the window game keeps its save, as a player meets it:
# - started from a terminal (a pseudo-terminal) in a folder with no save, it
#   finds the save in the data folder and saves there again;
# - with a data folder that cannot be made (on a read-only mount, or under a
#   file where user namespaces are not allowed), it says why once on
#   standard error, plays, says "Save Failed" on Y, and a key later shows the
#   board as it was before Esc; Esc N then leaves with exit code 0 (on a
#   German layout, where a dead key followed by a Z it does not combine
#   with types the Z);
# - at start it removes the temporary save of a process that no longer runs
#   and keeps the one of a process that runs.
#
# Usage: window_saves_test.sh XWORD11 XWORD11_HEADLESS
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../../tools/window-screens.sh
source "$(dirname "$0")/../../tools/window-screens.sh"

game=$(realpath "$1")
runner=$(realpath "$2")

start_private_xvfb "$work/xvfb.log" 640x480x24 || fail "no virtual X server could be started"
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
set -m

# Waits for the game's window; sets window.
find_window() {
    find_game_window || fail "no window titled '$title' appeared"
    xdotool windowfocus --sync "$window"
}

# A save with A in cell 1, Z in cell 125 and the cursor on cell 37.
old_save() {
    printf 'A'
    for _ in $(seq 123); do printf '\377'; done
    printf 'Z\r\n 37 \r\n'
}

# --- A terminal start in a folder with no save.
mkdir -p "$XDG_DATA_HOME/xword11" "$work/terminal"
old_save >"$XDG_DATA_HOME/xword11/xword11.sav"
# Its standard input is a pseudo-terminal, as a terminal's start gives.
(cd "$work/terminal" && exec python3 -c '
import os, subprocess, sys
master, terminal = os.openpty()
sys.exit(subprocess.call(sys.argv[1:], stdin=terminal))' "$game") 2>"$work/game.err" </dev/null &
game_pid=$!
find_window
sleep 1
# Continue, Q over the cursor's cell 37, Esc, Y, past the closing screens.
type_keys 0.7 Return c q Escape y Return Return
expect_exit_zero 10
save=$(od -An -c "$XDG_DATA_HOME/xword11/xword11.sav" | tr -d ' \n')
[[ $save == A*Q*Z* && $(sed -n 2p "$XDG_DATA_HOME/xword11/xword11.sav" | tr -d ' \r') == 37 ]] ||
    fail "from a terminal the data folder's save was not continued: $save"
[[ -z $(ls -A "$work/terminal") ]] || fail "from a terminal the game left $(ls -A "$work/terminal") in its folder"
echo "terminal start: the data folder's save continued and saved there"

# --- A data folder that cannot be made. The headless runner, whose save
# fails on a folder in its place, gives the screens: the board before Esc
# (0003), "Save Failed" (0005) and the board again (0006).
keys=(ENTER Z ESC Y ENTER ESC N ENTER)
mkdir -p "$work/headless-dir/xword11.sav/in"
"$runner" --dir "$work/headless-dir" --out "$work/headless" --keys "${keys[*]}" >/dev/null ||
    fail "the headless runner failed"
screens=(0003 0005 0006)
scale=unusable-folder
scale_screens 640 480
WIDTH=640 HEIGHT=480

mkdir "$work/game" "$work/readonly"
if unshare -rm true 2>/dev/null; then
    cause='Read-only file system'
    # shellcheck disable=SC2016  # the inner shell expands its own arguments
    launcher=(unshare -rm sh -c 'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && shift && exec "$@"'
        sh "$work/readonly")
    data_home=$work/readonly
else
    cause='Not a directory'
    launcher=()
    touch "$work/readonly/file"
    data_home=$work/readonly/file
fi
setxkbmap -layout de || fail "the German keyboard layout cannot be set"
(cd "$work/game" && XDG_DATA_HOME=$data_home exec "${launcher[@]}" "$game") 2>"$work/game.err" </dev/null &
game_pid=$!
find_window
sleep 1
type_keys 0.7 Return dead_grave shift+z
expect_screen 0003
type_keys 0.7 Escape y
expect_screen 0005
type_keys 0.7 Return
expect_screen 0006
type_keys 0.7 Escape n Return Return
expect_exit_zero 10
[[ $(wc -l <"$work/game.err") -eq 1 ]] || fail "standard error is not one line"
grep -q "cannot keep the saved game in $data_home/xword11: $cause" "$work/game.err" ||
    fail "standard error does not name the cause, '$cause'"
left=$(find "$work/game" "$work/readonly" -mindepth 1 ! -path "$work/readonly/file")
[[ -z $left ]] || fail "the game left files: $left"
setxkbmap -layout us
echo "unusable data folder ($cause): a dead key and Z typed Z, Save Failed, the board back, exit code 0"

# --- Temporary saves left by killed saves.
mkdir "$work/saves"
dead=$(sh -c 'echo $$')
stale=xword11.sav.tmp-$dead-1
live=xword11.sav.tmp-$$-1
old_save >"$work/saves/$stale"
old_save >"$work/saves/$live"
old_save >"$work/saves/xword11.sav"
"$game" --save-dir "$work/saves" 2>"$work/game.err" </dev/null &
game_pid=$!
find_window
kill -TERM "$game_pid"
expect_exit_zero 5
kept=$(find "$work/saves" -mindepth 1 -printf '%f\n' | LC_ALL=C sort | tr '\n' ' ')
[[ $kept == "xword11.sav $live " ]] || fail "after a start the save folder holds: $kept"
echo "start: the dead process's temporary save removed, the live one's kept"
echo "PASS"
