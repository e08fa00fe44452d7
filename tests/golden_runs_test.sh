#!/usr/bin/env bash
# Whole runs of the headless runner against their golden results: every
# screen of every scenario in tests/golden/scenarios.sh, pixel for pixel,
# the save file byte for byte, the files left and the exit codes.
#
# A screen that differs is written out as NAME-expected.png and
# NAME-actual.png under golden-failures/ in the test's directory, and named.
#
# Usage: golden_runs_test.sh XWORD11 XWORD11_HEADLESS
# To record new golden results after a change that is meant to change them:
#   tools/golden-runs.sh build/gcc/xword11-headless tests/golden
set -euo pipefail
runner=$2
here=$(cd "$(dirname "$0")/.." && pwd)
golden="$here/tests/golden"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures="$PWD/golden-failures"
rm -rf "$failures"

"$here/tools/golden-runs.sh" "$runner" "$work/actual"

status=0
for expected in "$golden"/*.txt; do
    name=$(basename "$expected" .txt)
    actual="$work/actual/$name.txt"
    if [[ ! -f $actual ]]; then
        echo "FAIL: $name: the scenario left no results" >&2
        status=1
        continue
    fi
    cmp -s "$expected" "$actual" && continue
    status=1
    echo "FAIL: $name differs from its golden results:" >&2
    diff "$expected" "$actual" | grep '^[<>] [^0-9f]' >&2 || true
    # Each screen that differs, as two pictures side by side on disk.
    while read -r picture want; do
        got=$(awk -v p="$picture" '$1 == p { print $2 }' "$actual")
        [[ $got == "$want" ]] && continue
        mkdir -p "$failures/$name"
        cp "$golden/pictures/$want.png" "$failures/$name/${picture%.png}-expected.png" 2>/dev/null || true
        shown="missing"
        if [[ -n $got ]]; then
            shown="$failures/$name/${picture%.png}-actual.png"
            cp "$work/actual/pictures/$got.png" "$shown"
        fi
        echo "  screen $picture: expected $failures/$name/${picture%.png}-expected.png, actual $shown" >&2
    done < <(grep -E '^([0-9]{4}|final)\.png ' "$expected")
done
for actual in "$work/actual"/*.txt; do
    [[ -f $golden/$(basename "$actual") ]] && continue
    echo "FAIL: $(basename "$actual" .txt) has no golden results; record them with tools/golden-runs.sh" >&2
    status=1
done
[[ $status -eq 0 ]] && echo "all $(ls "$golden"/*.txt | wc -l) golden runs match"
exit $status
