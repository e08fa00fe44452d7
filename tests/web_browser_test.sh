#!/usr/bin/env bash
# One file of the web page's browser tests (tests/web/*.test.mjs), against
# the page built by tools/build-web.sh into build/web/page, served over
# http on a free loopback port of its own (so that files run side by side):
# a whole run's screens equal the headless runner's pixel for pixel, each
# key class gives the game what it should, a save comes back after a
# reload, one tab plays at a time, after one visit the page plays offline,
# and so on, as each file says. Builds nothing.
#
# A screen that differs is written as LABEL-expected.png and LABEL-actual.png
# under web-failures/ in the test's working directory, and named.
#
# Usage: web_browser_test.sh XWORD11 XWORD11_HEADLESS TEST_FILE
#        web_browser_test.sh --modules   (installs the tests' npm modules)
# Chromium is found on PATH (chromium, chromium-browser) or named by CHROMIUM.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
web_dir=$repo/build/web
tests_dir=$repo/tests/web

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

command -v node >/dev/null || fail "no node on PATH"
# The tests' npm modules, as the lock file names them: installed once, by
# `web_browser_test.sh --modules` (CTest runs that first, alone), and again
# whenever the lock file is newer than the installed modules.
modules_stale() {
    [[ ! -f $tests_dir/node_modules/.package-lock.json ||
       $tests_dir/package-lock.json -nt $tests_dir/node_modules/.package-lock.json ]]
}
if [[ ${1:-} == --modules ]]; then
    if modules_stale; then
        (cd "$tests_dir" && npm ci --no-audit --no-fund) || fail "npm ci in $tests_dir failed"
    fi
    exit 0
fi
modules_stale && fail "the tests' npm modules are missing or older than their lock file (run: $0 --modules)"

runner=${2:-$repo/build/gcc/xword11-headless}
test_file=${3:?usage: web_browser_test.sh XWORD11 XWORD11_HEADLESS TEST_FILE, or web_browser_test.sh --modules}
for file in page/index.html page/xword11.js page/xword11.wasm page/sw.js page-without-fsync/xword11.wasm; do
    [[ -f $web_dir/$file ]] || fail "the page is not built: $web_dir/$file is missing (build it with tools/build-web.sh)"
done
[[ -x $runner ]] || fail "no headless runner at $runner"
[[ -f $test_file ]] || fail "no test file $test_file"
runner=$(realpath "$runner")
if [[ -z ${CHROMIUM:-} ]]; then
    CHROMIUM=$(command -v chromium || command -v chromium-browser || true)
    [[ -n $CHROMIUM ]] || fail "no Chromium on PATH (or name it in CHROMIUM)"
fi
export CHROMIUM

work=$(mktemp -d)
server_pid=
cleanup() {
    if [[ -n $server_pid ]]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# A free port: asked of the system, then held by the server.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()')
python3 -m http.server --bind 127.0.0.1 --directory "$web_dir" "$port" >"$work/server.log" 2>&1 &
server_pid=$!
url="http://127.0.0.1:$port/page/index.html"
for _ in $(seq 100); do
    python3 -c "import urllib.request; urllib.request.urlopen('$url', timeout=1)" 2>/dev/null && break
    kill -0 "$server_pid" 2>/dev/null || { cat "$work/server.log" >&2; fail "the web server did not start"; }
    sleep 0.1
done

failures="$PWD/web-failures/$(basename "$test_file" .test.mjs)"
rm -rf "$failures"
status=0
XWORD_PAGE_URL=$url XWORD_PAGE_WITHOUT_FSYNC_URL="http://127.0.0.1:$port/page-without-fsync/index.html" \
    XWORD_WEB_DIR=$web_dir XWORD_HEADLESS=$runner XWORD_FAILURES=$failures \
    node --test --test-concurrency=1 "$test_file" || status=$?
if [[ $status -ne 0 && -d $failures ]]; then
    echo "differing screens are under $failures" >&2
fi
exit $status
