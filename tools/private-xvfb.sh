# shellcheck shell=bash
# Starts a virtual X server of the caller's own, for the window tests and
# benchmarks. Source this file, then call
#   start_private_xvfb LOG_FILE [SCREEN_GEOMETRY]
# It takes the first free display from :91 on, listens on no TCP port,
# exports DISPLAY and sets xvfb_pid; stop_private_xvfb ends it again.

start_private_xvfb() {
    local log=$1 geometry=${2:-1024x768x24} number
    xvfb_pid=
    for number in $(seq 91 140); do
        [[ -e /tmp/.X$number-lock || -e /tmp/.X11-unix/X$number ]] && continue
        # -noreset: the server keeps its state when its last client goes, so
        # that the short-lived xdotool calls before the game connects cannot
        # make it reset under the game's feet.
        Xvfb ":$number" -nolisten tcp -noreset -screen 0 "$geometry" >"$log" 2>&1 &
        xvfb_pid=$!
        export DISPLAY=":$number"
        # Another server that took the display first makes ours exit.
        for _ in $(seq 50); do
            kill -0 "$xvfb_pid" 2>/dev/null || break
            if xdotool getdisplaygeometry >/dev/null 2>&1; then
                sleep 0.2
                kill -0 "$xvfb_pid" 2>/dev/null && return 0
                break
            fi
            sleep 0.1
        done
        stop_private_xvfb
    done
    unset DISPLAY
    return 1
}

stop_private_xvfb() {
    if [[ -n ${xvfb_pid:-} ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    fi
}
