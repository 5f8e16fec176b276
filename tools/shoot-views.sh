#!/usr/bin/env bash
# Makes the README's pictures of the animation and cell-sheet views under Xvfb:
# docs/walk.gif (vzi render --gif) and docs/screenshot-cellsheet.png.
# Usage: tools/shoot-views.sh [BUILD_DIR]   (needs xvfb, openbox, xdotool, imagemagick)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
work=$(mktemp -d)
display=:${VZI_SHOT_DISPLAY:-77}
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

sample=$work/sample
while IFS= read -r name; do
    mkdir -p "$sample/$(dirname "$name")"
    cp "$root/examples/sample/$name" "$sample/$name"
done <"$root/examples/sample-files.txt"
"$build/src/cli/vzi" build --quiet "$sample/BMP1.LST" >/dev/null
"$build/src/cli/vzi" render "$sample/PPATTERN1.PPT" "$sample/PCHARA1.BMP" \
    --gif "$root/docs/walk.gif" 10-17 --fps 8 --scale 3

Xvfb "$display" -screen 0 1280x800x24 >/dev/null 2>&1 &
sleep 1
export DISPLAY=$display HOME=$work/home
mkdir -p "$HOME"
openbox >/dev/null 2>&1 &
sleep 1
"$build/src/ui/vexa-zedudad-ivuve" "$sample/BMP1.LST" >/dev/null 2>&1 &
sleep 2
xdotool key ctrl+b
sleep 1.5
window=$(xdotool search --name "セルシート" | head -1)
# Cell 1 at zoom 200 %: the second cell of the sheet's first row.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" 60 70 click 1
sleep 0.3
xdotool mousemove --window "$window" 160 120
sleep 0.5
import -window "$window" "$root/docs/screenshot-cellsheet.png"
echo "pictures written to $root/docs"
