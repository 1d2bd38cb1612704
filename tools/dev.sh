#!/usr/bin/env bash
# Set-up, build, start and test Tapster on Debian 12: installs only the packages that are
# missing (with sudo when not root), then builds with CMake and Ninja into build/.
#   tools/dev.sh run    build and start the program with its database
#   tools/dev.sh test   build and run the whole test suite; with CI=true (as CI runs it) first
#                       check the formatting, then also build into build-asan/ with clang and
#                       the address and undefined-behaviour sanitizers and run the suite again
#   tools/dev.sh build  build only
# Every build treats a compiler warning as an error.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
    build-essential cmake ninja-build pkg-config git
    qt6-base-dev qt6-svg-dev libgl-dev libsqlite3-dev sqlite3
    libgtest-dev googletest libbenchmark-dev
    fonts-liberation xvfb xauth xdotool xclip poppler-utils openbox x11-utils
    libcups2-dev cups printer-driver-cups-pdf
    clang libclang-rt-14-dev clang-format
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

check_format() {
    find src tests bench tools \( -name '*.cpp' -o -name '*.h' \) -print0 \
        | xargs -0 clang-format --dry-run -Werror
}

build() {
    if [ ! -f build/build.ninja ]; then
        cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
    fi
    cmake --build build
}

# -fno-sanitize-recover: the first finding of either sanitizer ends its test program as a failure.
# -O1 and line tables only: the sanitizers' stack traces need no more, and the build stays quick.
build_sanitized() {
    local sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
    if [ ! -f build-asan/build.ninja ]; then
        cmake -S . -B build-asan -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
            -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" \
            -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
    fi
    cmake --build build-asan
}

run_suite() {
    (cd "$1" && ctest --output-on-failure -j "$(nproc)")
}

command=${1:-run}
full_test=false
[ "$command" = test ] && [ "${CI:-}" = true ] && full_test=true
install_missing
$full_test && check_format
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
        run_suite build
        if $full_test; then
            build_sanitized
            ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
                UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 run_suite build-asan
        fi
        ;;
    build) ;;
    *)
        echo "usage: tools/dev.sh run|test|build" >&2
        exit 2
        ;;
esac
