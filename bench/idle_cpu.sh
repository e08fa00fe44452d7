#!/usr/bin/env bash
# The game in its window on a virtual X server of its own, watched from
# outside, on three screens: 640x480, 1920x1080 and 3840x2160 (windows of
# scale 1, 2 and 4). On each screen:
# - start to title: milliseconds from the game's start until a pixel of the
#   title page's red X shows in its window (xword_first_picture), with the
#   moment the window was mapped and whether it was seen all black before;
# - on the title page, then on the board after Space: how much of one core
#   the game uses while it waits (CPU time of all its threads, from
#   /proc/PID/task/*/schedstat), how often it wakes up (voluntary and
#   involuntary context switches of all its threads, from
#   /proc/PID/task/*/status), its resident memory (VmRSS, MB of 2^20 bytes)
#   and its threads;
# - CPU per arrow key: the CPU time of all threads over 151 arrow keys typed
#   one by one (Right and Left in turn, then Right), less what the board
#   uses idle in that time, per key. The cursor must have gone from the first
#   cell to the second, or the keys were not taken and the script fails;
# - a flood of 2,000 arrows sent at once: how long after the first was sent
#   the game is idle again, next to how long xdotool took to send them;
# - the same figures, without the keys, for a bare SDL window opened the way
#   the game opens its own (xword_bare_window), the floor the game is
#   compared with. Its picture is black, so the root window is painted grey
#   first;
# - on the first screen, the board's idle figures and the CPU per arrow key
#   again with speech on (--speak), said to a speech service of the tests'
#   own that only records what it is told.
# On the first screen only, the title page's blink cycle (goal 0.760 s:
# 1600 + 6000 steps of 100 us), from the moments the game sends its frames
# to the X server. The game runs under strace, which stops it only at
# writev, the call that carries X requests; a frame is a writev that holds
# an MIT-SHM PutImage request (minor opcode 3, 10 words long) or a piece
# that starts with a core PutImage request, and the writevs of one frame (less than 20 ms
# apart) count once. Each cycle sends two frames: prompt shown, prompt hidden.
#
# Targets are printed next to the figures, with the number missed at the
# end; the exit status is 1 only when a figure could not be measured. Needs
# Xvfb, xdotool, strace and ImageMagick's import; xdpyinfo, when there, names
# the MIT-SHM request number, otherwise any extension's request is taken.
#
# Usage: bench/idle_cpu.sh XWORD11 [SECONDS] [BENCH_DIR]
#   SECONDS    of each idle watch, 10 by default
#   BENCH_DIR  the folder of xword_first_picture and xword_bare_window; by
#              default the bench folder of the build that holds XWORD11
#              (BUILD/bench for BUILD/xword11)
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../tools/game-window.sh
source "$(dirname "$0")/../tools/game-window.sh"

usage='usage: idle_cpu.sh XWORD11 [SECONDS] [BENCH_DIR]'
game=$(realpath "${1:?$usage}")
measure_s=${2:-10}
bench_dir=$(realpath -m "${3:-$(dirname "$game")/bench}")
first_picture=$bench_dir/xword_first_picture
bare=$bench_dir/xword_bare_window

[[ $measure_s =~ ^[1-9][0-9]*$ ]] || { echo "$usage (SECONDS: whole seconds)" >&2; exit 2; }
[[ -x $game ]] || { echo "$game is not a program" >&2; exit 2; }
[[ -x $first_picture && -x $bare ]] ||
    { echo "xword_first_picture and xword_bare_window are not in $bench_dir: build the benchmarks" >&2; exit 2; }
for tool in strace xdotool import; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (packages strace, xdotool, imagemagick)" >&2; exit 1; }
done
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
mkdir "$work/game"

readonly arrow_pairs=75
readonly flood_pairs=1000
readonly bare_ground=808080
missed=0
targets=0

# --- Reading the process from outside.

# Whether the process runs; an ended one may linger as a zombie, for the
# program that started it is not this script.
running() {
    [[ -r /proc/$1/stat ]] && [[ $(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) != Z ]]
}
now_ns() {
    date +%s%N
}
# Context switches and CPU nanoseconds, summed over the process's threads.
context_switches() {
    cat /proc/"$1"/task/*/status | awk '/^(non)?voluntary_ctxt_switches:/ { sum += $2 } END { print sum }'
}
cpu_ns() {
    cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { printf "%.0f\n", sum }'
}
rss_kb() {
    awk '/^VmRSS:/ { print $2 }' /proc/"$1"/status
}
thread_count() {
    find /proc/"$1"/task -mindepth 1 -maxdepth 1 | wc -l
}

# " (target TEXT: ok|MISSED)" after a figure; counts the misses.
# Usage: target VALUE OPERATOR LIMIT TEXT   (OPERATOR: lt, le or eq)
target() {
    local verdict
    verdict=$(awk -v v="$1" -v op="$2" -v limit="$3" 'BEGIN {
        met = op == "lt" ? v < limit : op == "le" ? v <= limit : v == limit
        print met ? "ok" : "MISSED"
    }')
    targets=$((targets + 1))
    [[ $verdict == ok ]] || missed=$((missed + 1))
    printf ' (target %s: %s)' "$4" "$verdict"
}

# Watches a waiting process for SECONDS and prints its four figures; sets
# idle_ns_per_s to the CPU it used. With targets (title, board) the lines
# say them; without (the bare window) they are the floor.
# Usage: watch_idle PID LABEL title|board|floor
watch_idle() {
    local pid=$1 label=$2 kind=$3 switches cpu from to elapsed_ns threads rss percent rate rss_mb
    switches=$(context_switches "$pid")
    cpu=$(cpu_ns "$pid")
    from=$(now_ns)
    sleep "$measure_s"
    running "$pid" || fail "$label: the program ended while it was watched"
    switches=$(($(context_switches "$pid") - switches))
    cpu=$(($(cpu_ns "$pid") - cpu))
    to=$(now_ns)
    elapsed_ns=$((to - from))
    threads=$(thread_count "$pid")
    rss=$(rss_kb "$pid")
    idle_ns_per_s=$(awk -v ns="$cpu" -v e="$elapsed_ns" 'BEGIN { printf "%.0f", ns / (e / 1e9) }')
    percent=$(awk -v ns="$cpu" -v e="$elapsed_ns" 'BEGIN { printf "%.3f", 100 * ns / e }')
    rate=$(awk -v n="$switches" -v e="$elapsed_ns" 'BEGIN { printf "%.1f", n / (e / 1e9) }')
    rss_mb=$(awk -v kb="$rss" 'BEGIN { printf "%.1f", kb / 1024 }')

    printf '  %s idle CPU: %s%% of one core (%.1f ms in %d s)' "$label" "$percent" \
        "$(awk -v ns="$cpu" 'BEGIN { print ns / 1e6 }')" "$measure_s"
    if [[ $kind == title ]]; then target "$percent" lt 0.1 "< 0.1%"; fi
    echo
    printf '  %s wake-ups: %s a second (%d context switches)' "$label" "$rate" "$switches"
    if [[ $kind == board ]]; then target "$switches" eq 0 "0 a second"; fi
    echo
    printf '  %s resident memory: %s MB' "$label" "$rss_mb"
    if [[ $kind != floor ]]; then target "$rss_mb" lt 30 "< 30 MB"; fi
    echo
    printf '  %s threads: %d' "$label" "$threads"
    if [[ $kind != floor ]]; then target "$threads" le 2 "at most 2"; fi
    echo
}

# --- The window.

# The colour of one screen pixel as RRGGBB.
screen_pixel() {
    import -window root -depth 8 -crop "1x1+$1+$2" txt:- 2>/dev/null | tail -n1 | grep -o '#[0-9A-F]\{6\}' | tr -d '#'
}

# The colour, on the screen, of pixel ($1, $2) of the game's 640x480 picture,
# which fills the window at the window's scale.
picture_pixel() {
    screen_pixel $((window_x + scale * $1 + scale / 2)) $((window_y + scale * $2 + scale / 2))
}

# Starts a program through xword_first_picture and reads what it printed:
# pid, window, size, map_ms, picture_ms, blank_seen; sets game_pid, window,
# window_x and window_y.
# Usage: start_watched NAME OUTPUT [OPTION...] -- PROGRAM [ARG...]
start_watched() {
    local name=$1 output=$2
    shift 2
    (cd "$work/game" && exec "$first_picture" "$@") >"$output" 2>>"$work/game.err" </dev/null ||
        fail "the $name showed no first picture"
    game_pid=$(sed -n 's/^pid=//p' "$output")
    window=$(sed -n 's/^window=//p' "$output")
    [[ -n $game_pid && -n $window ]] || fail "xword_first_picture printed no pid or window"
    local size expected=$((640 * scale))x$((480 * scale))
    size=$(sed -n 's/^size=//p' "$output")
    [[ $size == "$expected" ]] || fail "the window is $size, not $expected"
    read -r window_x window_y < <(xdotool getwindowgeometry --shell "$window" |
        awk -F= '/^X=/ { x = $2 } /^Y=/ { y = $2 } END { print x, y }')
    [[ -n $window_x && -n $window_y ]] || fail "the window's place on the screen is unknown"
}

# Gives the window the keyboard.
focus_window() {
    for _ in $(seq 20); do
        xdotool windowfocus --sync "$window" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "the window did not take the keyboard focus"
}

# Ends a program: the game the way a player leaves it (Esc, no saving, past
# the closing screens), the bare window with SIGTERM; whatever still runs
# after 5 s is killed.
leave() {
    if [[ $1 == game ]]; then
        for key in Escape n space space; do
            running "$game_pid" || break
            xdotool key "$key" 2>/dev/null || true
            sleep 0.5
        done
    else
        kill -TERM "$game_pid" 2>/dev/null || true
    fi
    for _ in $(seq 50); do
        running "$game_pid" || break
        sleep 0.1
    done
    if running "$game_pid"; then
        echo "  ($1 did not end by itself; killed)"
        kill -KILL "$game_pid" 2>/dev/null || true
    fi
    wait "$game_pid" 2>/dev/null || true
    game_pid=
}

# --- The figures of one screen.

# The arrow keys, from the first cell to the second and back, then once
# more to the second: its cursor must then show where the first's was. Prints
# the CPU per key, less $1 (the board's idle CPU, ns per s) over the time.
measure_arrows() {
    local board_idle_ns_per_s=$1 first second keys=() cpu from to per_key
    first=$(picture_pixel 75 90)
    second=$(picture_pixel 99 90)
    [[ -n $first && $first != "$second" ]] ||
        fail "the board's first cell shows no cursor (cursor pixels $first and $second)"
    for _ in $(seq "$arrow_pairs"); do
        keys+=(Right Left)
    done
    keys+=(Right)
    focus_window
    cpu=$(cpu_ns "$game_pid")
    from=$(now_ns)
    xdotool key --delay 20 "${keys[@]}"
    sleep 1
    cpu=$(($(cpu_ns "$game_pid") - cpu))
    to=$(now_ns)
    [[ $(picture_pixel 99 90) == "$first" && $(picture_pixel 75 90) == "$second" ]] ||
        fail "the cursor did not end on the second cell: the arrow keys were not all taken"
    per_key=$(awk -v ns="$cpu" -v idle="$board_idle_ns_per_s" -v e="$((to - from))" -v n="${#keys[@]}" \
        'BEGIN { net = ns - idle * e / 1e9; if (net < 0) net = 0; printf "%.3f", net / n / 1e6 }')
    printf '  CPU per arrow key: %s ms (%d keys, %.1f ms in all)' "$per_key" "${#keys[@]}" \
        "$(awk -v ns="$cpu" 'BEGIN { print ns / 1e6 }')"
    case $scale in
    1) target "$per_key" lt 0.5 "< 0.5 ms at 1x" ;;
    4) target "$per_key" lt 2 "< 2 ms at 4x" ;;
    esac
}

measure_game() {
    local out=$work/first-game-$scale
    start_watched game "$out" -- "$game"
    printf '  start to title on screen: %s ms' "$(sed -n 's/^picture_ms=//p' "$out")"
    if ((scale == 1)); then target "$(sed -n 's/^picture_ms=//p' "$out")" lt 80 "< 80 ms at 1x"; fi
    printf '\n    (window mapped at %s ms; seen all black before the title: %s)\n' \
        "$(sed -n 's/^map_ms=//p' "$out")" "$(sed -n 's/^blank_seen=//p' "$out")"
    # The title page's drawing settles first.
    sleep 1
    watch_idle "$game_pid" title title

    focus_window
    xdotool key space
    sleep 2
    watch_idle "$game_pid" board board
    local board_idle_ns_per_s=$idle_ns_per_s first keys cpu from to
    # The first cell's cursor, which the flood below must leave on the second.
    first=$(picture_pixel 75 90)

    measure_arrows "$board_idle_ns_per_s"
    echo

    # A flood: 2,000 arrows sent as fast as xdotool sends them, ending on the
    # first cell again; how long until the game is idle (its CPU time stays
    # the same for 0.1 s) after the first was sent.
    keys=()
    for _ in $(seq "$flood_pairs"); do
        keys+=(Left Right)
    done
    cpu=$(cpu_ns "$game_pid")
    from=$(now_ns)
    xdotool key --delay 0 "${keys[@]}"
    local sent previous busy
    sent=$(now_ns)
    previous=$(cpu_ns "$game_pid")
    while sleep 0.1; do
        busy=$(cpu_ns "$game_pid")
        [[ $busy == "$previous" ]] && break
        previous=$busy
    done
    to=$(($(now_ns) - 100000000))
    [[ $(picture_pixel 99 90) == "$first" ]] || fail "after the flood of arrows the cursor is not on the second cell"
    printf '  %d arrows at once: idle %.2f s after the first was sent (sending took %.2f s), %.0f ms of CPU\n' \
        "${#keys[@]}" "$(awk -v ns="$((to - from))" 'BEGIN { print ns / 1e9 }')" \
        "$(awk -v ns="$((sent - from))" 'BEGIN { print ns / 1e9 }')" \
        "$(awk -v ns="$(($(cpu_ns "$game_pid") - cpu))" 'BEGIN { print ns / 1e6 }')"
    leave game
}

# The game with speech on (--speak), speaking to a speech service of the
# tests' own that only records (tests/support/ssip_server.py): the board's
# idle figures and the CPU per arrow key, each key's sentences said, beside
# the figures without speech above.
measure_speech() {
    local out=$work/first-speech-$scale server_pid
    python3 "$(dirname "$0")/../tests/support/ssip_server.py" "$work/speech.sock" "$work/speech.record" &
    server_pid=$!
    for _ in $(seq 100); do
        [[ -S $work/speech.sock ]] && break
        sleep 0.05
    done
    [[ -S $work/speech.sock ]] || fail "the test's speech service did not start"
    SPEECHD_ADDRESS=unix_socket:$work/speech.sock start_watched "game speaking" "$out" -- "$game" --speak
    sleep 1
    focus_window
    xdotool key space
    sleep 2
    watch_idle "$game_pid" "board, speaking," board
    measure_arrows "$idle_ns_per_s"
    echo "  (said $(grep -c '^SPEAK ' "$work/speech.record") sentences)"
    leave game
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
}

measure_bare() {
    local out=$work/first-bare-$scale
    start_watched "bare window" "$out" --ground "$bare_ground" -- "$bare" "bare window"
    printf '  bare window: start to first picture: %s ms (window mapped at %s ms)\n' \
        "$(sed -n 's/^picture_ms=//p' "$out")" "$(sed -n 's/^map_ms=//p' "$out")"
    sleep 1
    watch_idle "$game_pid" "bare window" floor
    leave bare
}

# The blink cycle on the title screen, from the frames' writes.
measure_blink() {
    local shm_opcode frame_pattern start_s end_s
    # The MIT-SHM extension's request number, as strace writes the byte.
    shm_opcode=$(xdpyinfo -queryExtensions 2>/dev/null | sed -n 's/^ *MIT-SHM *(opcode: \([0-9]*\).*/\1/p')
    if [[ -n $shm_opcode ]]; then
        frame_pattern=$(printf '\\\\%o' "$shm_opcode")
    else
        frame_pattern='\\[23][0-7][0-7]'
    fi
    frame_pattern="$frame_pattern"'\\3\\n\\0|iov_base="H\\2'
    (cd "$work/game" && exec strace -f --seccomp-bpf -ttt -s 512 -e trace=writev -o "$work/writes" "$game") \
        </dev/null 2>>"$work/game.err" &
    game_pid=$!
    window=$(timeout 20 xdotool search --sync --name "$title" | head -n1) || true
    [[ -n $window ]] || fail "no window titled '$title' appeared"
    focus_window
    # The window's first pictures and the title page's drawing come first.
    sleep 1
    start_s=$(date +%s.%N)
    sleep "$measure_s"
    end_s=$(date +%s.%N)
    leave game

    grep -E "writev\\([0-9]+, \\[.*($frame_pattern)" "$work/writes" | awk '{ print $2 }' >"$work/frames" || true
    awk -v from="$start_s" -v to="$end_s" '
        # The writes of one frame, less than 20 ms apart, count once.
        $1 >= from && $1 <= to { if (n == 0 || $1 - last >= 0.02) t[n++] = $1; last = $1 }
        END {
            if (n < 5) { printf "  blink cycle: only %d frames seen on the title screen\n", n; exit }
            # Whole cycles from the first frame; the gaps alternate, shown and hidden.
            cycles = int((n - 1) / 2)
            for (i = 1; i <= 2 * cycles; ++i) {
                gap = t[i] - t[i - 1]
                if (gap < 0.38) { shown += gap; ++shownCount } else { hidden += gap; ++hiddenCount }
            }
            printf "  blink cycle: %.4f s (goal 0.760 s) over %d cycles; prompt shown %.4f s, hidden %.4f s\n",
                (t[2 * cycles] - t[0]) / cycles, cycles,
                shownCount ? shown / shownCount : 0, hiddenCount ? hidden / hiddenCount : 0
        }' "$work/frames"
}

echo "game: $game"
for screen_geometry in 640x480x24 1920x1080x24 3840x2160x24; do
    case $screen_geometry in
    640x*) scale=1 ;;
    1920x*) scale=2 ;;
    *) scale=4 ;;
    esac
    echo "== screen ${screen_geometry%x24}: window at scale $scale"
    start_private_xvfb "$work/xvfb.log" "$screen_geometry" || fail "no virtual X server could be started"
    # A fresh data folder, so that every run starts on the first cell.
    export XDG_DATA_HOME=$work/data-$scale
    measure_game
    if ((scale == 1)); then
        measure_blink
        measure_speech
    fi
    measure_bare
    stop_private_xvfb
done
echo "targets missed: $missed of $targets"
