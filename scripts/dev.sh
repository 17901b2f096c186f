#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine for the program, builds it, and starts it or runs its tests.
#   scripts/dev.sh start      install what is missing, build, start the program
#   scripts/dev.sh test       install what is missing, build, run every test
#   scripts/dev.sh sanitize   the same tests built with AddressSanitizer and UBSan
#   scripts/dev.sh tsan       the start-up test built with ThreadSanitizer (the fonts are
#                             read on a thread of their own while the window is built)
#   scripts/dev.sh fuzz       the libFuzzer targets (clang), each run for a short fixed time
#   scripts/dev.sh package    build the Debian package into build-package/packages/
#   scripts/dev.sh a11y       build, then walk the main window over the accessibility bus
#                             as a screen reader does (scripts/check-atspi.sh)
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ pkgconf qt6-base-dev qt6-svg-dev qt6-multimedia-dev libgl-dev libfontconfig-dev libbenchmark-dev
          libstemmer-dev
          fonts-liberation fonts-dejavu-core xdg-utils clang-format qt6-translations-l10n poppler-utils
          pulseaudio pulseaudio-utils)
# Only fuzzing needs these.
fuzz_tools=(clang libclang-rt-14-dev)
# Only packing and checking the package needs these.
package_tools=(dpkg-dev file desktop-file-utils appstream lintian)
# Only the accessibility check needs these.
a11y_tools=(xvfb dbus dbus-bin at-spi2-core python3-pyatspi)

install_missing() {
    local missing=()
    for p in "${packages[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1" -j "$(nproc)"
}

mode=${1:-start}
case "$mode" in
start)
    # What the program itself says when it has nowhere to show its window
    # (a platform without a display, such as offscreen, needs none).
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] &&
        { [ -z "${QT_QPA_PLATFORM:-}" ] || [ "${QT_QPA_PLATFORM}" = xcb ]; }; then
        echo "Нет графического дисплея: DISPLAY не задан, WAYLAND_DISPLAY не задан." >&2
        exit 1
    fi
    install_missing
    build default
    exec ./build/kryu71
    ;;
test)
    install_missing
    build default
    QT_QPA_PLATFORM=offscreen ctest --preset default -j "$(nproc)"
    ;;
sanitize)
    install_missing
    build sanitize
    QT_QPA_PLATFORM=offscreen ctest --preset sanitize -j "$(nproc)"
    ;;
tsan)
    install_missing
    # Qt and fontconfig come from Debian, built without the sanitizer: their
    # own memory accesses and locks are not seen, so what they do inside is
    # left out (tests/tsan.supp) and only the code built here is checked. The
    # build's own tools run under it too.
    export TSAN_OPTIONS="suppressions=$PWD/tests/tsan.supp halt_on_error=1 second_deadlock_stack=1"
    build tsan
    QT_QPA_PLATFORM=offscreen ./build-tsan/tests/app_test_startup stateAfterLoad
    ;;
fuzz)
    install_missing "${fuzz_tools[@]}"
    build fuzz
    # New inputs go to a scratch corpus in the build tree; the committed seed
    # corpus under fuzz/corpus is only read.
    for target in lookup fields progress query tables; do
        mkdir -p "build-fuzz/corpus/$target"
        ./build-fuzz/fuzz/fuzz_$target -max_total_time="${KRYU71_FUZZ_SECONDS:-45}" \
            -print_final_stats=1 -artifact_prefix="build-fuzz/$target-" \
            "build-fuzz/corpus/$target" "fuzz/corpus/$target"
    done
    ;;
package)
    install_missing "${package_tools[@]}"
    # A build of its own with Debian's compiler and linker flags: hardening on,
    # and no build folder's path in the binary.
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
    LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
    export CXXFLAGS LDFLAGS
    cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=None \
        -DBUILD_TESTING=OFF -DKRYU71_BENCHMARKS=OFF >/dev/null
    cmake --build build-package -j "$(nproc)"
    rm -rf build-package/packages
    (cd build-package && cpack)
    ls build-package/packages/*.deb
    ;;
a11y)
    install_missing "${a11y_tools[@]}"
    build default
    bash scripts/check-atspi.sh build
    ;;
*)
    echo "usage: $0 start|test|sanitize|tsan|fuzz|package|a11y" >&2
    exit 2
    ;;
esac
