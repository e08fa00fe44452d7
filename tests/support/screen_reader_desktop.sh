#!/usr/bin/env bash
# A desktop of the caller's own with a screen reader on it: a virtual X
# server on a free display, a session bus and an accessibility bus, the
# tests' speech service (ssip_server.py) in place of the speech service,
# Orca with a fresh home (its defaults: browse mode on web pages), and then
# Chromium, not headless, with accessibility on, showing URL. Keys for the
# page go to the X server (xdotool), so that they pass through Orca as a
# player's would.
#
# Usage: screen_reader_desktop.sh URL
# Chromium is found on PATH (chromium, chromium-browser) or named by CHROMIUM.
# Once all runs it writes on standard output, one a line,
#   DISPLAY=:N          the X server
#   CDP=http://...      Chromium's DevTools endpoint (loopback only)
#   RECORD=FILE         the speech service's record (ssip_server.py's lines)
#   WORK=DIR            the logs (orca.log, orca-debug.txt, chromium.log, ...)
#   ready
# and then runs until its standard input closes (or it is signalled, or a
# part of it ends). Then it stops every process it started, with every
# process those started in turn (it is their subreaper: none escapes by
# leaving its parent), and removes its folder. What goes wrong while it
# starts is said on standard error, with exit code 1.
set -euo pipefail

# Made the subreaper of all it starts, first: the buses' own helpers leave
# their parents, and so would be lost to the clean-up.
if [[ -z ${XWORD_DESKTOP_REAPER:-} ]]; then
    export XWORD_DESKTOP_REAPER=1
    exec python3 -c '
import ctypes, os, sys
PR_SET_CHILD_SUBREAPER = 36
if ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
    sys.exit("screen_reader_desktop.sh: cannot become a subreaper: " + os.strerror(ctypes.get_errno()))
os.execvp(sys.argv[1], sys.argv[1:])' bash "$0" "$@"
fi
unset XWORD_DESKTOP_REAPER

url=${1:?usage: screen_reader_desktop.sh URL}
here=$(dirname "$(realpath "$0")")
# shellcheck source-path=SCRIPTDIR source=../../tools/private-xvfb.sh
source "$here/../../tools/private-xvfb.sh"

for tool in Xvfb dbus-daemon dbus-send orca; do
    command -v "$tool" >/dev/null ||
        { echo "screen_reader_desktop.sh: no $tool on PATH (tools/install-deps.sh test installs it)" >&2; exit 1; }
done
browser=${CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}
[[ -n $browser ]] || { echo "screen_reader_desktop.sh: no Chromium on PATH (or name it in CHROMIUM)" >&2; exit 1; }

work=$(mktemp -d)

# The processes still running below this one, deepest first (but for the
# subshell that asks, and its own).
descendants() {
    local pid=$1 child
    for child in $(ps -o pid= --ppid "$pid"); do
        [[ $child != "$BASHPID" ]] || continue
        descendants "$child"
        echo "$child"
    done
}

living_descendants() {
    local pid
    for pid in $(descendants $$); do
        [[ $(ps -o stat= -p "$pid" 2>/dev/null) == Z* ]] || echo "$pid"
    done
}

stopped=
stop_desktop() {
    [[ -z $stopped ]] || return 0
    stopped=1
    local pids deadline
    mapfile -t pids < <(living_descendants)
    ((${#pids[@]} == 0)) || kill -TERM "${pids[@]}" 2>/dev/null || true
    deadline=$((SECONDS + 5))
    while [[ -n $(living_descendants) ]] && ((SECONDS < deadline)); do
        sleep 0.1
    done
    mapfile -t pids < <(living_descendants)
    ((${#pids[@]} == 0)) || kill -KILL "${pids[@]}" 2>/dev/null || true
    # Reaps them all, the adopted ones too.
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap stop_desktop EXIT
trap 'exit 1' TERM INT HUP

fail() {
    echo "screen_reader_desktop.sh: $*" >&2
    for log in "$work"/*.log; do
        [[ -s $log ]] || continue
        echo "--- $(basename "$log"):" >&2
        tail -n 20 "$log" >&2
    done
    exit 1
}

# Waits up to $1 seconds for the command that follows to succeed.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# A home of its own: no settings of anyone's, nothing left behind.
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/home/.config
export XDG_DATA_HOME=$work/home/.local/share XDG_CACHE_HOME=$work/home/.cache
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SPEECHD_ADDRESS

start_private_xvfb "$work/xvfb.log" 1280x1024x24 || fail "no virtual X server could be started"

# The session bus; the accessibility bus comes when it is first asked for.
dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/session-bus" --print-address=3 \
    3>"$work/bus-address" >"$work/dbus.log" 2>&1 &
wait_for 10 test -s "$work/bus-address" || fail "the session bus did not start"
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus-address")
export DBUS_SESSION_BUS_ADDRESS
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true \
    >>"$work/dbus.log" 2>&1 || fail "the accessibility bus did not start"

python3 "$here/ssip_server.py" "$work/speech.sock" "$work/record" >"$work/speech.log" 2>&1 &
wait_for 10 test -S "$work/speech.sock" || fail "the speech service did not start"
export SPEECHD_ADDRESS=unix_socket:$work/speech.sock

# Orca says that it runs once it can speak. It will not start while another
# Orca of the same user runs anywhere (it asks pgrep), though each desktop's
# is alone on its own buses and display: on its PATH a pgrep that counts
# only the processes started here, so that desktops run side by side.
mkdir "$work/bin"
printf '#!/bin/sh\nexec %q --parent %q "$@"\n' "$(command -v pgrep)" "$$" >"$work/bin/pgrep"
chmod +x "$work/bin/pgrep"
PATH="$work/bin:$PATH" orca --debug-file="$work/orca-debug.txt" >"$work/orca.log" 2>&1 &
orca_pid=$!
wait_for 30 grep -q '^SPEAK ' "$work/record" || fail "Orca did not start speaking"

# Chromium on the page, with a profile of its own, its DevTools on a port of
# its own choosing on the loopback.
mkdir "$work/profile"
"$browser" --user-data-dir="$work/profile" --no-first-run --no-default-browser-check --password-store=basic \
    --disable-gpu --disable-quic --disable-background-networking --disable-component-update --disable-sync \
    --disable-breakpad --no-sandbox --force-renderer-accessibility \
    --remote-debugging-address=127.0.0.1 --remote-debugging-port=0 --window-position=0,0 --window-size=1280,1000 \
    "$url" >"$work/chromium.log" 2>&1 &
chromium_pid=$!
wait_for 30 test -s "$work/profile/DevToolsActivePort" || fail "Chromium did not open its DevTools port"
port=$(head -n1 "$work/profile/DevToolsActivePort")

echo "DISPLAY=$DISPLAY"
echo "CDP=http://127.0.0.1:$port"
echo "RECORD=$work/record"
echo "WORK=$work"
echo ready

# Until the caller lets go, or Orca or Chromium ends. (A job's standard
# input would be /dev/null: the caller's is handed on by another number.)
exec 5<&0
cat <&5 >/dev/null &
caller=$!
wait -n "$caller" "$orca_pid" "$chromium_pid" || true
