#!/usr/bin/env bash
# Builds the Debian package of the window game with Debian's hardening flags.
# Usage: tools/build-deb.sh [BUILD_DIR]   (default: build/deb)
# The package is left in BUILD_DIR as xword11_<version>_<arch>.deb.
# XWORD_WERROR=ON makes every compiler warning an error, as the test
# command's package build does. XWORD_PACKAGE_JOBS caps its parallel jobs
# (by default one a core).
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-$source_dir/build/deb}

# All of Debian's hardening, BIND_NOW included. CMake reads no CPPFLAGS:
# they go in front of the compiler's flags, as Debian's own helpers do.
export DEB_BUILD_MAINT_OPTIONS=${DEB_BUILD_MAINT_OPTIONS:-hardening=+all}
CPPFLAGS=$(dpkg-buildflags --get CPPFLAGS)
CFLAGS="$CPPFLAGS $(dpkg-buildflags --get CFLAGS)"
CXXFLAGS="$CPPFLAGS $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CPPFLAGS CFLAGS CXXFLAGS LDFLAGS

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
# The package target lays the package out for /usr by itself; the tests
# and the benchmarks are not in it.
cmake -S "$source_dir" -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DXWORD_TESTS=OFF -DXWORD_BENCHMARKS=OFF -DXWORD_FUZZ=OFF -DXWORD_SANITIZE=OFF \
    -DXWORD_WERROR="${XWORD_WERROR:-OFF}"
cmake --build "$build_dir" -j "${XWORD_PACKAGE_JOBS:-$(nproc)}" --target package
ls "$build_dir"/xword11_*.deb
