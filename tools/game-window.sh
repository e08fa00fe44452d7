# shellcheck shell=bash
# What the scripts that run the game in a window on a virtual X server of
# their own share: a work folder (removed at the end, with the game killed
# if it still runs and the server stopped), the game's data folder inside
# it, the window's title, fail, a wait for the game's window, keys typed
# at it, and a wait for the game's end with exit code 0. Source this file;
# set game_pid to the game's process while it runs.
# shellcheck source=private-xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/private-xvfb.sh"

# shellcheck disable=SC2034  # read by the scripts that source this file
title='QUORBELLA Crossword - Puzzle #11'
work=$(mktemp -d)
game_pid=
# Started without a terminal, the game keeps its save in the player's data
# folder: one of the script's own.
export XDG_DATA_HOME=$work/data

cleanup_game_window() {
    if [[ -n $game_pid ]] && kill -0 "$game_pid" 2>/dev/null; then
        kill -KILL "$game_pid" 2>/dev/null || true
    fi
    stop_private_xvfb
    rm -rf "$work"
}
trap cleanup_game_window EXIT

# Says what failed, with the game's standard error when it left any, and exits 1.
fail() {
    echo "FAIL: $*" >&2
    if [[ -s $work/game.err ]]; then
        echo "--- the game's standard error:" >&2
        cat "$work/game.err" >&2
    fi
    exit 1
}

# Waits up to 20 s for a viewable window of the game's title and sets
# window; false when none comes.
find_game_window() {
    window=$(timeout 20 xdotool search --sync --onlyvisible --name "$title" 2>/dev/null | head -n1) || true
    [[ -n $window ]]
}

# Types the keys $2... at the window with the focus, $1 seconds apart, as
# long as the game runs.
type_keys() {
    local pause=$1 key
    shift
    for key in "$@"; do
        kill -0 "$game_pid" 2>/dev/null || return 0
        xdotool key "$key"
        sleep "$pause"
    done
}

# Waits up to $1 seconds for the game to end and checks its exit code is 0.
expect_exit_zero() {
    local deadline=$((SECONDS + $1))
    while kill -0 "$game_pid" 2>/dev/null; do
        ((SECONDS < deadline)) || fail "the game did not end within $1 s"
        sleep 0.1
    done
    local code=0
    wait "$game_pid" || code=$?
    game_pid=
    [[ $code -eq 0 ]] || fail "the game ended with exit code $code"
}
