#!/usr/bin/env bash
# The game in its window on a virtual X server of its own, watched from
# outside while it waits:
# - the title screen's blink cycle (goal 0.760 s: 1600 + 6000 steps of
#   100 us), from the moments the game sends its frames to the X server.
#   The game runs under strace, which stops it only at writev, the call that
#   carries X requests; a frame is an MIT-SHM PutImage request (minor opcode
#   3, 10 words long), and each cycle sends two: prompt shown, prompt hidden;
# - on the board, after one key has left the title screen: how often the
#   process wakes up (voluntary and involuntary context switches of all its
#   threads, from /proc/PID/task/*/status; goal: at most 1 a second) and how
#   much of one core it uses (CPU time of all its threads, from
#   /proc/PID/task/*/schedstat; goal: under 0.1 %).
#
# Usage: bench/idle_cpu.sh XWORD11 [SECONDS]   (SECONDS of each watch, 10 by default)
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../tools/game-window.sh
source "$(dirname "$0")/../tools/game-window.sh"

game=$(realpath "${1:?usage: idle_cpu.sh XWORD11 [SECONDS]}")
measure_s=${2:-10}

command -v strace >/dev/null || { echo "strace is missing: apt-get install strace" >&2; exit 1; }

start_private_xvfb "$work/xvfb.log" || { echo "no virtual X server could be started" >&2; exit 1; }
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
mkdir "$work/game"

# Waits for the game's window and gives it the keyboard.
find_window() {
    window=$(timeout 20 xdotool search --sync --name "$title" | head -n1)
    [[ -n $window ]] || { echo "no window titled '$title' appeared" >&2; exit 1; }
    # The window may be found before it is mapped, when it cannot take the focus yet.
    for _ in $(seq 20); do
        xdotool windowfocus --sync "$window" 2>/dev/null && return 0
        sleep 0.1
    done
    echo "the window did not take the keyboard focus" >&2
    exit 1
}

# Leaves the game the way a player would: Esc, no saving, past the closing
# screens; whatever is still running after that is killed by the clean-up.
leave_game() {
    for key in Escape n space space; do
        kill -0 "$game_pid" 2>/dev/null || break
        xdotool key "$key"
        sleep 0.5
    done
    for _ in $(seq 50); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=
}

# --- The blink cycle on the title screen.
(cd "$work/game" && exec strace -f --seccomp-bpf -ttt -e trace=writev -o "$work/writes" "$game") </dev/null &
game_pid=$!
find_window
# The window's first pictures and the title page's drawing come first.
sleep 1
start_s=$(date +%s.%N)
sleep "$measure_s"
end_s=$(date +%s.%N)
leave_game

grep -E 'writev\([0-9]+, \[\{iov_base="\\[0-7]{1,3}\\3\\n\\0' "$work/writes" | awk '{ print $2 }' >"$work/frames" || true
awk -v from="$start_s" -v to="$end_s" '
    $1 >= from && $1 <= to { t[n++] = $1 }
    END {
        if (n < 5) { printf "blink cycle: only %d frames seen on the title screen\n", n; exit }
        # Whole cycles from the first frame; the gaps alternate, shown and hidden.
        cycles = int((n - 1) / 2)
        for (i = 1; i <= 2 * cycles; ++i) {
            gap = t[i] - t[i - 1]
            if (gap < 0.38) { shown += gap; ++shownCount } else { hidden += gap; ++hiddenCount }
        }
        printf "blink cycle: %.4f s (goal 0.760 s) over %d cycles; prompt shown %.4f s, hidden %.4f s\n",
            (t[2 * cycles] - t[0]) / cycles, cycles,
            shownCount ? shown / shownCount : 0, hiddenCount ? hidden / hiddenCount : 0
    }' "$work/frames"

# --- Waiting on the board.
(cd "$work/game" && exec "$game") </dev/null &
game_pid=$!
find_window
xdotool key space
sleep 2

# Context switches and CPU nanoseconds, summed over the process's threads.
context_switches() {
    cat /proc/"$game_pid"/task/*/status | awk '/^(non)?voluntary_ctxt_switches:/ { sum += $2 } END { print sum }'
}
cpu_ns() {
    cat /proc/"$game_pid"/task/*/schedstat | awk '{ sum += $1 } END { printf "%.0f\n", sum }'
}

switches_before=$(context_switches)
cpu_before=$(cpu_ns)
sleep "$measure_s"
switches_after=$(context_switches)
cpu_after=$(cpu_ns)
threads=$(find /proc/"$game_pid"/task -mindepth 1 -maxdepth 1 | wc -l)
awk -v switches=$((switches_after - switches_before)) -v ns=$((cpu_after - cpu_before)) -v s="$measure_s" \
    -v threads="$threads" 'BEGIN {
        printf "board wake-ups: %.1f a second (goal at most 1; %d context switches of %d threads in %d s)\n",
            switches / s, switches, threads, s
        printf "board CPU: %.3f%% of one core (goal under 0.1%%; %.1f ms in %d s)\n", 100 * ns / 1e9 / s, ns / 1e6, s
    }'
leave_game
