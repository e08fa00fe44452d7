#!/usr/bin/env bash
# The window speaks: with --speak it says, through a speech service of the
# test's own (a small SSIP server on a Unix socket, reached by
# SPEECHD_ADDRESS, that records what it is asked), first its title bar and
# then, as each screen comes and after each key, the same sentences as the
# narration says in the headless runner for the same keys (what the page's
# live region says); each key's sentences cut short those before (a CANCEL
# before each). With no service to answer, --speak says once on standard
# error that it cannot speak and the game plays; --no-speak says nothing to
# a service that answers, and so does a start without --speak on a desktop
# with no session bus to ask.
#
# Usage: window_speech_test.sh XWORD11 XWORD11_HEADLESS
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../../tools/game-window.sh
source "$(dirname "$0")/../../tools/game-window.sh"

game=$(realpath "$1")
runner=$(realpath "$2")
server_script=$(dirname "$(realpath "$0")")/../support/ssip_server.py

# A whole run: letters typed and erased, moves in and out of words, the
# solution, Esc and a save, the closing screens; the last key ends the game.
keys=(ENTER o RIGHT d LEFT SPACE BACKSLASH x DOWN RIGHT ESC Y ENTER ENTER)
xdotool_keys=(Return o Right d Left space backslash x Down Right Escape y Return Return)

# --- What the narration says at each screen of the run, off-screen: the
# line before each key, then the last screen's.
mkdir "$work/headless-dir"
"$runner" --dir "$work/headless-dir" --out "$work/headless" --words --keys "${keys[*]}" >/dev/null ||
    fail "the headless runner failed"
mapfile -t words <"$work/headless/words.txt"
# The runner's program ends on the credits without the last key.
((${#words[@]} == ${#keys[@]})) || fail "the runner said ${#words[@]} lines for ${#keys[@]} keys"

server_pid=
stop_server() {
    if [[ -n $server_pid ]]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
        server_pid=
    fi
}
trap 'stop_server; cleanup_game_window' EXIT

# Starts the test's speech service on a socket of its own; its record is
# $work/record.
start_server() {
    socket=$work/speech.sock
    rm -f "$socket" "$work/record"
    python3 "$server_script" "$socket" "$work/record" &
    server_pid=$!
    for _ in $(seq 100); do
        [[ -S $socket ]] && return 0
        sleep 0.05
    done
    fail "the test's speech service did not start"
}

spoken_count() {
    grep -c '^SPEAK ' "$work/record" 2>/dev/null || true
}

# Waits up to 10 s for the record to hold $1 sentences.
until_spoken() {
    local deadline=$((SECONDS + 10))
    while (($(spoken_count) < $1)); do
        ((SECONDS < deadline)) || fail "the window said $(spoken_count) sentences, not $1: $(cat "$work/record")"
        sleep 0.05
    done
}

unset SDL_VIDEODRIVER WAYLAND_DISPLAY
start_private_xvfb "$work/xvfb.log" 640x480x24 || fail "no virtual X server could be started"

# --- Speech on: the whole run.
start_server
mkdir "$work/game"
(cd "$work/game" && SPEECHD_ADDRESS="unix_socket:$socket" exec "$game" --speak) 2>"$work/game.err" </dev/null &
game_pid=$!
find_game_window || fail "no window titled '$title' became viewable"
xdotool windowfocus --sync "$window"

# The window's title bar, then the title page; then each key's new words.
expected=("$title" "${words[0]}")
until_spoken 2
for ((i = 0; i < ${#keys[@]}; i++)); do
    xdotool key "${xdotool_keys[i]}"
    if ((i + 1 < ${#keys[@]})) && [[ ${words[i + 1]} != "${words[i]}" ]]; then
        expected+=("${words[i + 1]}")
        until_spoken ${#expected[@]}
    fi
done
expect_exit_zero 10
[[ ! -s $work/game.err ]] || fail "the game said something on standard error"

mapfile -t said < <(sed -n 's/^SPEAK //p' "$work/record")
for ((i = 0; i < ${#expected[@]}; i++)); do
    [[ ${said[i]-} == "${expected[i]}" ]] ||
        fail "sentence $((i + 1)) is '${said[i]-}', not '${expected[i]}'"
done
((${#said[@]} == ${#expected[@]})) || fail "the window said ${#said[@]} sentences, not ${#expected[@]}"
# Each key's words cut short those before: a CANCEL before every sentence
# but the title page's, which follows the title bar's.
mapfile -t record <"$work/record"
expected_record=(CANCEL "SPEAK ${expected[0]}" "SPEAK ${expected[1]}")
for ((i = 2; i < ${#expected[@]}; i++)); do
    expected_record+=(CANCEL "SPEAK ${expected[i]}")
done
[[ ${record[*]} == "${expected_record[*]}" ]] || fail "the requests were not cancel-then-speak: ${record[*]}"
stop_server
echo "--speak: the title bar and ${#expected[@]} sentences, the runner's, each after a cancel"

# Starts the game with the arguments and the environment given before them
# (env's form), presses Esc on the title and Enter on each closing screen,
# and waits for its end.
play_briefly() {
    rm -rf "$work/game" && mkdir "$work/game"
    (cd "$work/game" && exec env "$@") 2>"$work/game.err" </dev/null &
    game_pid=$!
    find_game_window || fail "no window titled '$title' became viewable ($*)"
    xdotool windowfocus --sync "$window"
    type_keys 1 Escape Return Return
    expect_exit_zero 10
}

# --- No service at the address: one line on standard error, and play.
play_briefly SPEECHD_ADDRESS="unix_socket:$work/nobody.sock" "$game" --speak
err=$(cat "$work/game.err")
[[ $(wc -l <"$work/game.err") -eq 1 && $err == "xword11: cannot speak: "*"; the game plays silent" ]] ||
    fail "--speak without a service: standard error is '$(cat "$work/game.err")'"
echo "--speak without a service: one line on standard error, the game played"

# --- --no-speak, and no --speak without a session bus: the service hears nothing.
start_server
play_briefly SPEECHD_ADDRESS="unix_socket:$socket" "$game" --speak --no-speak
play_briefly -u DBUS_SESSION_BUS_ADDRESS SPEECHD_ADDRESS="unix_socket:$socket" "$game"
[[ ! -s $work/record ]] || fail "the window spoke unasked: $(cat "$work/record")"
[[ ! -s $work/game.err ]] || fail "the game said something on standard error"
stop_server
echo "--no-speak, and no screen reader to be asked: silent"
echo "PASS"
