#!/usr/bin/env bash
# Runs the built program on a virtual display with its own D-Bus session and
# accessibility bus, and lets tests/atspi/check_main_window.py walk the main
# window as a screen reader would (Debian: xvfb, dbus, at-spi2-core,
# python3-pyatspi). Usage: scripts/check-atspi.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ -z "${KRYU71_ATSPI_INNER:-}" ]; then
    KRYU71_ATSPI_INNER=1 exec dbus-run-session -- "$0" "$@"
fi
display=:$((150 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids=($!)
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
export DISPLAY=$display
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
sleep 1
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
"./$build/kryu71" >/dev/null 2>&1 &
pids+=($!)
# Debian's own Python, which python3-pyatspi serves.
/usr/bin/python3 tests/atspi/check_main_window.py 20
