# shellcheck shell=bash
# Starts a virtual X server of the caller's own, for the window tests and
# benchmarks. Source this file, then call
#   start_private_xvfb LOG_FILE [SCREEN_GEOMETRY]
# The server takes a free display itself (-displayfd: two servers started
# at once never share one, so a script never types at another one's game),
# listens on no TCP port, and says its number once it takes connections;
# this exports DISPLAY and sets xvfb_pid. stop_private_xvfb ends it again.

start_private_xvfb() {
    local log=$1 geometry=${2:-1024x768x24} number='' display_file
    xvfb_pid=
    display_file=$(mktemp)
    # -noreset: the server keeps its state when its last client goes, so that
    # the short-lived xdotool calls before the game connects cannot make it
    # reset under the game's feet.
    Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "$geometry" 3>"$display_file" >"$log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        number=$(head -n1 "$display_file")
        [[ -n $number ]] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    rm -f "$display_file"
    if [[ -z $number ]] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
        stop_private_xvfb
        unset DISPLAY
        return 1
    fi
    export DISPLAY=":$number"
}

stop_private_xvfb() {
    if [[ -n ${xvfb_pid:-} ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    fi
}
