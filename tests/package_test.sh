#!/usr/bin/env bash
# The Debian package, built twice: by tools/build-deb.sh, with Debian's
# hardening flags, and by the package target of a build configured with the
# defaults (its install prefix /usr/local). Each is checked with Debian's own
# tools for what it ships; the hardened one for its hardening too.
# Usage: package_test.sh XWORD11 XWORD11_HEADLESS (both unused: the packages
# are built on their own). XWORD_PACKAGE_DIR names a build directory of
# tools/build-deb.sh, XWORD_DEFAULT_PACKAGE_DIR a default-configured build
# directory whose package target was built, to check instead of building one.
# XWORD_PACKAGE_JOBS caps the parallel jobs of each build (CTest gives the
# test that many cores).
set -euo pipefail
# Checks read a command's whole output before grep -q looks at it: grep -q
# stops at the first match, and under pipefail the writer's SIGPIPE would
# fail the check.

source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

for tool in lintian desktop-file-validate appstreamcli dpkg-deb readelf file python3; do
    command -v "$tool" >/dev/null || fail "$tool is missing: run tools/install-deps.sh test"
done

hardened_dir=${XWORD_PACKAGE_DIR:-$work/hardened}
if [[ -z ${XWORD_PACKAGE_DIR:-} ]]; then
    # Debian's hardening flags build without a warning.
    XWORD_WERROR=ON "$source_dir/tools/build-deb.sh" "$hardened_dir" >"$work/hardened.log" 2>&1 ||
        { tail -30 "$work/hardened.log" >&2; fail "tools/build-deb.sh failed"; }
fi
default_dir=${XWORD_DEFAULT_PACKAGE_DIR:-$work/default}
if [[ -z ${XWORD_DEFAULT_PACKAGE_DIR:-} ]]; then
    # Only the tests and the benchmarks are left out, which the package does
    # not hold.
    { cmake -S "$source_dir" -B "$default_dir" -DXWORD_TESTS=OFF -DXWORD_BENCHMARKS=OFF &&
        cmake --build "$default_dir" -j "${XWORD_PACKAGE_JOBS:-$(nproc)}" --target package; } >"$work/default.log" 2>&1 ||
        { tail -30 "$work/default.log" >&2; fail "the package target of a default build failed"; }
fi

# The one package in build directory $1.
package_in() {
    local debs=("$1"/xword11_*.deb)
    [[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "not exactly one package in $1: ${debs[*]}"
    [[ $(basename "${debs[0]}") == xword11_1.0.0-1_$(dpkg --print-architecture).deb ]] ||
        fail "package named $(basename "${debs[0]}")"
    echo "${debs[0]}"
}

# Exactly these files in the package, with their modes.
expected=$(cat <<'LIST'
-rw-r--r-- ./usr/share/applications/org.quorbella.xword11.desktop
-rw-r--r-- ./usr/share/doc/xword11/changelog.Debian.gz
-rw-r--r-- ./usr/share/doc/xword11/copyright
-rw-r--r-- ./usr/share/icons/hicolor/128x128/apps/org.quorbella.xword11.png
-rw-r--r-- ./usr/share/icons/hicolor/16x16/apps/org.quorbella.xword11.png
-rw-r--r-- ./usr/share/icons/hicolor/24x24/apps/org.quorbella.xword11.png
-rw-r--r-- ./usr/share/icons/hicolor/256x256/apps/org.quorbella.xword11.png
-rw-r--r-- ./usr/share/icons/hicolor/32x32/apps/org.quorbella.xword11.png
-rw-r--r-- ./usr/share/icons/hicolor/48x48/apps/org.quorbella.xword11.png
-rw-r--r-- ./usr/share/icons/hicolor/64x64/apps/org.quorbella.xword11.png
-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/org.quorbella.xword11.svg
-rw-r--r-- ./usr/share/lintian/overrides/xword11
-rw-r--r-- ./usr/share/man/man6/xword11.6.gz
-rw-r--r-- ./usr/share/metainfo/org.quorbella.xword11.metainfo.xml
-rwxr-xr-x ./usr/games/xword11
LIST
)

# The icons under the folder given: each PNG as large as its folder says,
# RGBA; the X is red in the middle, with transparency around it and between
# its arms.
icon_check=$(cat <<'PY'
import struct, sys, zlib, xml.etree.ElementTree as ET
base = sys.argv[1]
def decode(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert (depth, colour, interlace) == (8, 6, 0), (path, depth, colour, interlace)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, rows, prev, stride = zlib.decompress(idat), [], bytearray(width * 4), width * 4
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b, c = prev[i], prev[i - 4] if i >= 4 else 0
            if kind == 1: line[i] = (line[i] + a) & 255
            elif kind == 2: line[i] = (line[i] + b) & 255
            elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, rows
for size in (16, 24, 32, 48, 64, 128, 256):
    width, height, rows = decode(f"{base}/{size}x{size}/apps/org.quorbella.xword11.png")
    assert (width, height) == (size, size), (size, width, height)
    px = lambda x, y: rows[y][x * 4:x * 4 + 4]
    mid = size // 2
    assert px(mid, mid) == b"\xaa\x00\x00\xff", (size, px(mid, mid))
    for x, y in ((mid, 0), (0, mid), (mid, size - 1), (size - 1, mid)):
        assert px(x, y)[3] == 0, (size, x, y, px(x, y))
    assert px(size // 8, size // 8)[3] == 255, (size, "arm")
svg = ET.parse(f"{base}/scalable/apps/org.quorbella.xword11.svg").getroot()
paths = svg.findall("{http://www.w3.org/2000/svg}path")
assert svg.tag == "{http://www.w3.org/2000/svg}svg" and len(paths) == 1, svg
assert paths[0].get("fill") == "#AA0000" and paths[0].get("d").count("L") == 15, paths[0].attrib
PY
)

# Checks what package $1 ships, unpacked into folder $2.
check_package() {
    local deb=$1 root=$2 lintian_out=$work/lintian.txt depends actual desktop man_page warnings option game
    # Lintian: no errors, no warnings, no override that is not needed.
    if ! lintian --fail-on error,warning --info "$deb" >"$lintian_out" 2>&1; then
        cat "$lintian_out" >&2
        fail "lintian failed"
    fi
    if grep -E '^[EW]: |unused-override|mismatched-override' "$lintian_out" >&2; then
        fail "lintian reports the lines above"
    fi

    # The control fields: Section games, Depends computed from the binary.
    [[ $(dpkg-deb -f "$deb" Package) == xword11 ]] || fail "package name"
    [[ $(dpkg-deb -f "$deb" Section) == games ]] || fail "section is not games"
    [[ $(dpkg-deb -f "$deb" Priority) == optional ]] || fail "priority is not optional"
    depends=$(dpkg-deb -f "$deb" Depends)
    [[ $depends == *libsdl2-2.0-0* && $depends == *libc6* ]] || fail "Depends not from shlibdeps: $depends"
    # Speech is loaded when asked for: recommended, never required.
    [[ $depends != *speech* ]] || fail "Depends requires speech: $depends"
    [[ $(dpkg-deb -f "$deb" Recommends) == "speech-dispatcher, libspeechd2" ]] ||
        fail "Recommends is '$(dpkg-deb -f "$deb" Recommends)', not speech-dispatcher and libspeechd2"

    # Exactly the expected files, owned by root, with the usual modes.
    actual=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $6 }' | LC_ALL=C sort)
    [[ $actual == "$(LC_ALL=C sort <<<"$expected")" ]] ||
        fail "package contents differ:"$'\n'"$(diff <(LC_ALL=C sort <<<"$expected") <(echo "$actual"))"
    if dpkg-deb -c "$deb" | awk '{ print $2 }' | grep -v '^root/root$' >&2; then
        fail "files not owned by root"
    fi

    dpkg-deb -x "$deb" "$root"
    game=$root/usr/games/xword11
    grep -q ', stripped' <<<"$(file -b "$game")" || fail "not stripped: $(file -b "$game")"

    # The desktop entry and the AppStream file pass their validators.
    desktop=$root/usr/share/applications/org.quorbella.xword11.desktop
    desktop-file-validate "$desktop" || fail "desktop-file-validate"
    grep -qx 'Exec=/usr/games/xword11' "$desktop" || fail "Exec is not the installed game"
    grep -qx 'Categories=Game;LogicGame;' "$desktop" || fail "Categories"
    appstreamcli validate --no-net "$root/usr/share/metainfo/org.quorbella.xword11.metainfo.xml" ||
        fail "appstreamcli validate"

    # The man page: compressed, and man has nothing to say about it.
    man_page=$root/usr/share/man/man6/xword11.6.gz
    gzip -t "$man_page" || fail "the man page is not gzip"
    if command -v man >/dev/null; then
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$man_page" 2>&1 >/dev/null)
        [[ -z $warnings ]] || fail "man warns: $warnings"
    fi
    for option in --fullscreen --save-dir --speak --no-speak --help --version; do
        grep -q -- "$option" <<<"$(zcat "$man_page" | sed 's/\\-/-/g')" || fail "the man page lacks $option"
    done

    # The icons, as icon_check says.
    python3 -c "$icon_check" "$root/usr/share/icons/hicolor" || fail "icons"
}

# The game of a package unpacked into folder $1: position independent, full
# RELRO, stack protector and fortified functions.
check_hardening() {
    local game=$1/usr/games/xword11
    grep -q 'Type:.*DYN' <<<"$(readelf -h "$game")" || fail "not position independent"
    grep -q GNU_RELRO <<<"$(readelf -lW "$game")" || fail "no RELRO"
    grep -Eq 'BIND_NOW|FLAGS_1.*NOW' <<<"$(readelf -dW "$game")" || fail "no BIND_NOW"
    grep -q 'FLAGS_1.*PIE' <<<"$(readelf -dW "$game")" || fail "not linked as PIE"
    grep -q __stack_chk_fail <<<"$(readelf --dyn-syms -W "$game")" || fail "no stack protector"
    grep -Eq '__[a-z]+_chk@' <<<"$(readelf --dyn-syms -W "$game")" || fail "no fortified functions"
}

hardened=$(package_in "$hardened_dir")
check_package "$hardened" "$work/hardened-root"
check_hardening "$work/hardened-root"
default=$(package_in "$default_dir")
check_package "$default" "$work/default-root"
echo "package_test: $(basename "$hardened") passes, built by tools/build-deb.sh and by a default build's package target"
