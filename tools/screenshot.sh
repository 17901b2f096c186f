#!/usr/bin/env bash
# Takes the screenshots in docs/ from the built program on a virtual X display
# (Xvfb, with openbox as window manager when it is installed, and xdotool):
#   main-window.png            the main window, its caption active
#   main-window-inactive.png   the same with another window active
#   about-window.png           the about window over the main window
# Usage: tools/screenshot.sh [OUTPUT_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs}
mkdir -p "$out"
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids=($!)
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
export DISPLAY=$display
sleep 1
if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    pids+=($!)
    sleep 1
fi
./build/kryu71 >/dev/null 2>&1 &
pids+=($!)
sleep 2

window=$(xdotool search --sync --name 'Тарвик' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$window")"
shoot() { import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$1"; }

xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
sleep 0.5
shoot "$out/main-window.png"

# A press and release on the fish at the bottom left opens the about window,
# which takes the focus from the main window.
xdotool mousemove $((X + 50)) $((Y + HEIGHT - 40)) click 1
about=$(xdotool search --sync --name '^КРЮ-71$' | head -n 1)
sleep 1
shoot "$out/main-window-inactive.png"
import -window root "$out/about-window.png"
