#!/usr/bin/env bash
# Set-up, build, start and test Tapster on Debian 12: installs only the packages that are
# missing (with sudo when not root), then builds with CMake and Ninja into build/.
#   tools/dev.sh run    build and start the program with its database
#   tools/dev.sh test   build and run the whole test suite
#   tools/dev.sh build  build only
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
    build-essential cmake ninja-build pkg-config git
    qt6-base-dev qt6-svg-dev libgl-dev libsqlite3-dev sqlite3
    libgtest-dev googletest libbenchmark-dev
    fonts-liberation xvfb xauth xdotool xclip poppler-utils
)

install_missing() {
    local missing=()
    for package in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
}

build() {
    if [ ! -f build/build.ninja ]; then
        cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    fi
    cmake --build build
}

command=${1:-run}
install_missing
build
case "$command" in
    run)
        if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
            echo "No desktop session found (DISPLAY is not set); start build/bin/tapster from one." >&2
            exit 1
        fi
        exec build/bin/tapster
        ;;
    test)
        bash tools/check-includes.sh
        cd build
        exec ctest --output-on-failure -j "$(nproc)"
        ;;
    build) ;;
    *)
        echo "usage: tools/dev.sh run|test|build" >&2
        exit 2
        ;;
esac
