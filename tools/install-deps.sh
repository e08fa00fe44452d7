#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need.
# Usage: tools/install-deps.sh play|web|test
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config libsdl2-dev libpng-dev console-data libspeechd-dev libdbus-1-dev)
web_packages=(emscripten node-acorn python3)
if [[ "${1:-play}" == web ]]; then
    packages+=("${web_packages[@]}")
fi
if [[ "${1:-play}" == test ]]; then
    packages+=(clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev
               xvfb xdotool imagemagick wamerican strace openbox x11-utils x11-xkb-utils xkb-data dbus-x11
               "${web_packages[@]}" chromium firefox-esr webkit2gtk-driver nodejs
               dpkg-dev binutils file man-db lintian desktop-file-utils appstream dbus-daemon
               orca at-spi2-core dbus-bin)
    # Debian's nodejs comes without npm; other builds of Node.js bring their
    # own, with which Debian's npm package conflicts.
    command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

command=(apt-get install -y --no-install-recommends "${missing[@]}")
export DEBIAN_FRONTEND=noninteractive
if [[ $(id -u) -eq 0 ]]; then
    apt-get update -q
    "${command[@]}"
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    sudo -E apt-get update -q
    sudo -E "${command[@]}"
else
    echo "Missing packages. Run this first:" >&2
    echo "  sudo apt-get update && sudo ${command[*]}" >&2
    exit 1
fi
