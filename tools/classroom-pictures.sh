#!/usr/bin/env bash
# Makes the classroom pictures of docs/ with the built program and poppler's
# pdftoppm: the flag chart's page, a sheet of flash cards front and back, and
# a ship's name as hoists. No display is needed.
#   tools/classroom-pictures.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/kryu71" --chart "$work/chart.pdf"
pdftoppm -r 90 -png -singlefile "$work/chart.pdf" docs/classroom-chart

"$build/kryu71" --cards general/or7/meaning-hoist "$work/cards.pdf" --per-page 6
pdftoppm -r 60 -png -f 1 -l 1 -singlefile "$work/cards.pdf" docs/classroom-cards-front
pdftoppm -r 60 -png -f 2 -l 2 -singlefile "$work/cards.pdf" docs/classroom-cards-back

"$build/kryu71" --hoist "KRUZENSHTERN" --png docs/classroom-hoist.png --height 360 --captions letters
