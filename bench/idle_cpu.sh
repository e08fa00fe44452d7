#!/usr/bin/env bash
# How much of one core the game in its window uses while it waits for the
# player (target: under 1%). Runs the game on a virtual X server of its own,
# leaves the title screen with one key, lets it settle for 2 s, then counts
# the process's CPU time over 10 s of waiting.
#
# Usage: bench/idle_cpu.sh XWORD11
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../tools/private-xvfb.sh
source "$(dirname "$0")/../tools/private-xvfb.sh"

game=$(realpath "${1:?usage: idle_cpu.sh XWORD11}")
title='QUORBELLA Crossword - Puzzle #11'
measure_s=10
work=$(mktemp -d)
game_pid=

cleanup() {
    if [[ -n $game_pid ]] && kill -0 "$game_pid" 2>/dev/null; then
        kill -KILL "$game_pid" 2>/dev/null || true
    fi
    stop_private_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

start_private_xvfb "$work/xvfb.log" || { echo "no virtual X server could be started" >&2; exit 1; }
unset SDL_VIDEODRIVER WAYLAND_DISPLAY

mkdir "$work/game"
(cd "$work/game" && exec "$game") </dev/null &
game_pid=$!
window=$(timeout 20 xdotool search --sync --name "$title" | head -n1)
[[ -n $window ]] || { echo "no window titled '$title' appeared" >&2; exit 1; }
xdotool windowfocus --sync "$window"
xdotool key space
sleep 2

# utime and stime, fields 14 and 15 of /proc/PID/stat, in clock ticks; the
# command name in field 2 may hold spaces, so count from its closing bracket.
cpu_ticks() {
    local stat
    stat=$(<"/proc/$game_pid/stat")
    stat=${stat##*) }
    read -r -a fields <<<"$stat"
    echo $((fields[11] + fields[12]))
}

ticks_per_s=$(getconf CLK_TCK)
before=$(cpu_ticks)
sleep "$measure_s"
after=$(cpu_ticks)
awk -v ticks=$((after - before)) -v hz="$ticks_per_s" -v s="$measure_s" \
    'BEGIN { printf "idle CPU: %.2f%% of one core (%d ticks of 1/%d s in %d s)\n", 100 * ticks / hz / s, ticks, hz, s }'

# Leave the game the way a player would: Esc, no saving, past the closing
# screens; whatever is still running after that is killed by the clean-up.
for key in Escape n space space; do
    kill -0 "$game_pid" 2>/dev/null || break
    xdotool key "$key"
    sleep 0.5
done
