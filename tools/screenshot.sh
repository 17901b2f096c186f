#!/usr/bin/env bash
# Takes the screenshots in docs/ from the built program on a virtual X display
# (Xvfb, with openbox as window manager when it is installed, and xdotool):
#   main-window.png            the main window, its caption active
#   main-window-inactive.png   the same with another window active
#   about-window.png           the about window over the main window
#   focus-heading.png          the focus frame on a subsection heading
#   selector-list.png          a subsection list open, as wide as its lines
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

# The middle of a control given in twips of the design, on screen: the client
# area of 728 x 524 pixels lies at the bottom of the window, under its caption,
# within its side borders.
at() {
    local border=$(((WIDTH - $5) / 2))
    echo $((X + border + $1 / 15 + $3 / 30)) $((Y + HEIGHT - $6 - border + $2 / 15 + $4 / 30))
}
main=(728 524)
# "Ок" closes the about window.
eval "$(xdotool getwindowgeometry --shell "$about")"
xdotool mousemove $(at 2093 2400 495 375 312 206) click 1
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
sleep 0.5
# "Общий раздел" under the list shows the general headings; a click on the
# first one fills the list and leaves the focus, and its frame, on it.
xdotool mousemove $(at 4313 5520 2295 255 "${main[@]}") click 1
sleep 0.3
xdotool mousemove $(at 2190 6000 1590 225 "${main[@]}") click 1
# The pointer out of the way, so that no tooltip covers the frame.
xdotool mousemove $((X + WIDTH - 5)) $((Y + 5))
sleep 0.8
shoot "$out/focus-heading.png"

# The subsection list opened: as wide as its longest line, while the closed
# list keeps its width.
xdotool mousemove $(at 1913 5040 7095 315 "${main[@]}") click 1
sleep 1
import -window root "$out/selector-list.png"
xdotool key Escape
