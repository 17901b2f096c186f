#!/usr/bin/env bash
# Starts the built program on a virtual X display and saves a screenshot.
#   tools/screenshot.sh OUTPUT.png [SECONDS]
set -euo pipefail
out=${1:?usage: tools/screenshot.sh OUTPUT.png [SECONDS]}
wait_seconds=${2:-2}
cd "$(dirname "$0")/.."
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $app $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display ./build/kryu71 &
app=$!
sleep "$wait_seconds"
DISPLAY=$display import -window root "$out"
