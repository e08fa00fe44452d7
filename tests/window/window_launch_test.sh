#!/usr/bin/env bash
# The window game's command line and start: --help, --version and a bad
# option answer without a window; bad options and folder names are echoed
# with their control bytes escaped; --help in a deleted current directory
# says so and ends with 1; a folder named xword11.sav in the current
# directory is no save there; an unreachable display is named; started with
# no session bus, the game launches none and leaves nothing running; on a
# screen without a window manager the window opens at its final size,
# centred; under a file-size limit a save fails as a full disk does (the
# game is not killed, it plays on, leaves with Esc N and ends with 0, and it
# leaves no file behind); the game ends with its window still up, for the
# desktop to take it down with the process (a window the game took down
# itself could be gone before a wake-up SDL sent it over a second connection
# reaches the X server, and the error coming back ends the game with 1).
#
# Usage: window_launch_test.sh XWORD11 [XWORD11_HEADLESS]
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../../tools/game-window.sh
source "$(dirname "$0")/../../tools/game-window.sh"

game=$(realpath "$1")

# Runs the game with the arguments, no display, no terminal; sets code, out, err.
run_without_display() {
    set +e
    env -u DISPLAY -u WAYLAND_DISPLAY "$game" "$@" >"$work/out" 2>"$work/err" </dev/null
    code=$?
    set -e
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}

# --- The command line, answered without a window.
run_without_display --version
[[ $code -eq 0 && $out == "xword11 1.0.0" && -z $err ]] || fail "--version: exit $code, '$out', '$err'"
run_without_display --help
[[ $code -eq 0 && $out == usage:* && -z $err ]] || fail "--help: exit $code, '$out', '$err'"
[[ $out == *"The saved game goes to $XDG_DATA_HOME/xword11/xword11.sav"* ]] ||
    fail "--help does not say where the save goes: $out"
run_without_display --save-dir "$work/elsewhere" --help
[[ $out == *"The saved game goes to $work/elsewhere/xword11.sav"* ]] || fail "--help with --save-dir: $out"
for bad in --bogus --save-dir "--save-dir --help" "--save-dir --fullscreen"; do
    # shellcheck disable=SC2086  # each case is split into its arguments
    run_without_display $bad
    [[ $code -eq 2 && -z $out && $err == xword11:*usage:* ]] || fail "$bad: exit $code, '$out', '$err'"
done
[[ ! -e $XDG_DATA_HOME ]] || fail "asking for help created $XDG_DATA_HOME"
echo "command line: --version, --help, bad options"

# --- What the player typed comes back with ESC and BEL escaped: a bad
# option, and a folder that cannot be made (said before the display is
# found missing).
run_without_display $'--bo\e[31mgus\a'
[[ $code -eq 2 && $err == *'--bo\x1B[31mgus\x07'* && $err != *$'\e'* && $err != *$'\a'* ]] ||
    fail "a bad option with control bytes: exit $code, $(printf '%q' "$err")"
printf 'a file\n' >"$work/file"
run_without_display --save-dir "$work/file/"$'\e]0;owned\a'
[[ $code -eq 1 && $err == *'file/\x1B]0;owned\x07'* && $err != *$'\e'* && $err != *$'\a'* ]] ||
    fail "a folder name with control bytes: exit $code, $(printf '%q' "$err")"
echo "control bytes escaped: $(head -n1 <<<"$err")"

# --- --help where the current directory has been deleted and the save
# would go there: a clear line and exit code 1, for no home and for
# --save-dir . alike.
for arguments in "--help" "--save-dir . --help"; do
    mkdir "$work/gone"
    set +e
    # shellcheck disable=SC2086  # each case is split into its arguments
    (cd "$work/gone" && rmdir "$work/gone" && exec env -u HOME -u XDG_DATA_HOME -u DISPLAY "$game" $arguments) \
        >"$work/out" 2>"$work/err" </dev/null
    code=$?
    set -e
    err=$(cat "$work/err")
    [[ $code -eq 1 && $err == "xword11: cannot tell where the saved game goes: the current directory cannot be found"* ]] ||
        fail "$arguments in a deleted directory: exit $code, '$err'"
done
echo "deleted current directory: $err"

# --- A folder named xword11.sav in the current directory is no save there:
# the save goes to the data folder.
mkdir -p "$work/here/xword11.sav"
set +e
(cd "$work/here" && exec env -u DISPLAY "$game" --help) >"$work/out" 2>"$work/err" </dev/null
set -e
grep -q "The saved game goes to $XDG_DATA_HOME/xword11/xword11.sav" "$work/out" ||
    fail "a folder named xword11.sav took the save over: $(cat "$work/out")"
echo "a folder named xword11.sav: the save stays in the data folder"

# --- A display that cannot be opened is named.
set +e
env -u WAYLAND_DISPLAY DISPLAY=:12345 "$game" >"$work/out" 2>"$work/err" </dev/null
code=$?
set -e
[[ $code -eq 1 && $(wc -l <"$work/err") -eq 1 ]] || fail "display :12345: exit $code, $(cat "$work/err")"
grep -q "':12345' could not be opened" "$work/err" || fail "display :12345 is not named: $(cat "$work/err")"
echo "unreachable display: $(cat "$work/err")"

# --- No window manager: the window opens at twice 640x480, centred.
start_private_xvfb "$work/xvfb.log" 1400x1050x24 || fail "no virtual X server could be started"
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
set -m

# --- No session bus, the first game on this display: the game launches
# none. Its desktop services go without; no bus launcher or daemon of this
# display or of the game's home is left running after the game, and
# nothing is written under the home folder.
mkdir "$work/home"
env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR HOME="$work/home" "$game" --save-dir "$work/saves" \
    2>"$work/game.err" </dev/null &
game_pid=$!
find_game_window || fail "no window appeared without a session bus: $(cat "$work/game.err")"
sleep 1
kill -TERM "$game_pid"
wait "$game_pid" || fail "without a session bus the game ended with $? on SIGTERM"
game_pid=
for process in $(pgrep -x dbus-launch; pgrep -x dbus-daemon); do
    if tr '\0' '\n' <"/proc/$process/environ" 2>/dev/null | grep -xF -e "HOME=$work/home" -e "DISPLAY=$DISPLAY" >/dev/null; then
        command=$(tr '\0' ' ' <"/proc/$process/cmdline" 2>/dev/null || true)
        fail "left running after the game: $command"
    fi
done
[[ ! -e $work/home/.dbus ]] || fail "the game's start wrote $(find "$work/home/.dbus" | head -n3)"
echo "no session bus: none launched, nothing left running"

start_game() {
    "$game" "$@" 2>"$work/game.err" </dev/null &
    game_pid=$!
    find_game_window || fail "no window titled '$title' appeared: $(cat "$work/game.err")"
}

start_game --save-dir "$work/saves"
sleep 0.5
# shellcheck disable=SC2034  # getwindowgeometry sets all six
eval "$(xdotool getwindowgeometry --shell "$window")"
[[ $WIDTH -eq 1280 && $HEIGHT -eq 960 && $X -eq 60 && $Y -eq 45 ]] ||
    fail "the window is ${WIDTH}x$HEIGHT at ($X, $Y), not 1280x960 at (60, 45)"
kill -TERM "$game_pid"
wait "$game_pid" || fail "the game ended with $? on SIGTERM"
game_pid=
echo "window: 1280x960 at (60, 45)"

# --- The end with the window still up: under strace, which records every X
# request the game writes, the game's window is mapped (MapWindow, opcode 8,
# two words, its id) and never destroyed (DestroyWindow, opcode 4) by the
# game; a quit from the desktop ends it with 0.
strace -f -qq -e trace=writev,sendmsg -e signal=none -xx -s 1000000 -o "$work/strace.log" \
    "$game" --save-dir "$work/saves" 2>"$work/game.err" </dev/null &
strace_pid=$!
find_game_window || fail "no window appeared under strace: $(cat "$work/game.err")"
game_pid=$(pgrep -P "$strace_pid" -x xword11) || fail "the game under strace has no process"
sleep 0.5
kill -TERM "$game_pid"
code=0
wait "$strace_pid" || code=$?
game_pid=
[[ $code -eq 0 ]] || fail "under strace the game ended with $code on SIGTERM"
id=$(printf '%08x' "$window")
id_bytes="\\\\x${id:6:2}\\\\x${id:4:2}\\\\x${id:2:2}\\\\x${id:0:2}"
grep -Eq "\\\\x08\\\\x[0-9a-f]{2}\\\\x02\\\\x00$id_bytes" "$work/strace.log" ||
    fail "strace saw no MapWindow of the window $id: the requests are not where this test looks"
! grep -Eq "\\\\x04\\\\x[0-9a-f]{2}\\\\x02\\\\x00$id_bytes" "$work/strace.log" ||
    fail "the game destroyed its window $id itself before it ended"
echo "end: exit code 0, the window $id mapped and left for the desktop to take down"

# --- A save under a file-size limit of 100 bytes (the save has 133).
mkdir "$work/limited"
prlimit --fsize=100:100 "$game" --save-dir "$work/limited" 2>"$work/game.err" </dev/null &
game_pid=$!
find_game_window || fail "no window under the limit: $(cat "$work/game.err")"
xdotool windowfocus --sync "$window"
# The title takes its key at the end of a blink cycle; the rest answer at once.
xdotool key Return
sleep 2
# After "Save Failed" a key gives the board back; Esc N leaves.
type_keys 0.7 a Escape y Return Escape n Return Return
deadline=$((SECONDS + 10))
while kill -0 "$game_pid" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game under the limit did not end"
code=0
wait "$game_pid" || code=$?
game_pid=
[[ $code -eq 0 ]] || fail "under the file-size limit the game ended with $code (153 is SIGXFSZ)"
[[ -z $(ls -A "$work/limited") ]] || fail "a failed save left files: $(ls -A "$work/limited")"
echo "file-size limit: the save failed, exit code 0, no file left"
echo "PASS"
