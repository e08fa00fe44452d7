#!/usr/bin/env bash
# The web page in headless Chromium: a whole run's screens equal the headless
# runner's pixel for pixel, each key class gives the game what it should, a
# save comes back after a reload, a store that fails says "Save Failed" as
# the runner's failing saves do, one tab plays at a time, a failed load is
# said in words, the page never blocks, and after one visit it plays
# offline and a new build replaces its files. Builds nothing:
# the page is built by tools/build-web.sh into build/web/page.
#
# A screen that differs is written as LABEL-expected.png and LABEL-actual.png
# under web-failures/ in the test's working directory, and named.
#
# Usage: web_chromium_test.sh XWORD11 XWORD11_HEADLESS
# Chromium is found on PATH (chromium, chromium-browser) or named by CHROMIUM.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
web_dir=$repo/build/web
tests_dir=$repo/tests/web
runner=${2:-$repo/build/gcc/xword11-headless}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for file in page/index.html page/xword11.js page/xword11.wasm page/sw.js page-without-fsync/xword11.wasm; do
    [[ -f $web_dir/$file ]] || fail "the page is not built: $web_dir/$file is missing (build it with tools/build-web.sh)"
done
[[ -x $runner ]] || fail "no headless runner at $runner"
runner=$(realpath "$runner")
if [[ -z ${CHROMIUM:-} ]]; then
    CHROMIUM=$(command -v chromium || command -v chromium-browser || true)
    [[ -n $CHROMIUM ]] || fail "no Chromium on PATH (or name it in CHROMIUM)"
fi
export CHROMIUM
command -v node >/dev/null || fail "no node on PATH"

if [[ ! -d $tests_dir/node_modules/playwright-core || ! -d $tests_dir/node_modules/pngjs ||
      ! -d $tests_dir/node_modules/puppeteer-core || ! -d $tests_dir/node_modules/selenium-webdriver ]]; then
    (cd "$tests_dir" && npm ci --no-audit --no-fund) || fail "npm ci in $tests_dir failed"
fi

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

failures="$PWD/web-failures"
rm -rf "$failures"
status=0
XWORD_PAGE_URL=$url XWORD_PAGE_WITHOUT_FSYNC_URL="http://127.0.0.1:$port/page-without-fsync/index.html" \
    XWORD_WEB_DIR=$web_dir XWORD_HEADLESS=$runner XWORD_FAILURES=$failures \
    node --test --test-concurrency=1 "$tests_dir"/*.test.mjs || status=$?
if [[ $status -ne 0 && -d $failures ]]; then
    echo "differing screens are under $failures" >&2
fi
exit $status
