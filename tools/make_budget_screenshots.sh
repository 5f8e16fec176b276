#!/usr/bin/env bash
# Makes docs/screenshot-budget.png (the main window with its cell budget) and
# docs/screenshot-align-cheapest.png (the alignment window's cheapest shift) from the shipped
# sample under a virtual X display.
# Usage: tools/make_budget_screenshots.sh [BUILD_FOLDER] [DISPLAY_NUMBER]
# Packages: scripts/setup.sh --packages shots
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
display=":${2:-98}"
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
cp -r "$root/examples/sample" "$work/sample"
mkdir -p "$work/config/Ostrel"
printf '[Options]\nShowCellBudget=1\nCreateMode=0\nZoomRate=0\n' \
    >"$work/config/Ostrel/VexaZedudadIvuve.conf"

Xvfb "$display" -screen 0 1100x720x24 >/dev/null 2>&1 &
pids+=($!)
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
DISPLAY=$display XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb \
    "$build/src/ui/vexa-zedudad-ivuve" "$work/sample/BMP1.LST" >/dev/null 2>&1 &
pids+=($!)
sleep 3
window=$(DISPLAY=$display xdotool search --name "Vexa Zedudad Ivuve" | head -1)
DISPLAY=$display xdotool windowsize "$window" 1000 600 windowmove "$window" 20 20
sleep 1
# Entry 12 (walk02), then the alignment window on it, moved off its cheapest place.
DISPLAY=$display xdotool windowactivate --sync "$window" key Down Down Down Down
sleep 2
DISPLAY=$display import -window root "$work/main.png"
eval "$(DISPLAY=$display xdotool getwindowgeometry --shell "$window")"
convert "$work/main.png" -crop "$((WIDTH + 8))x$((HEIGHT + 44))+$((X - 4))+$((Y - 40))" +repage -strip \
    "$root/docs/screenshot-budget.png"
DISPLAY=$display xdotool key ctrl+m
sleep 2
align=$(DISPLAY=$display xdotool search --name "320x240位置合わせ" | head -1)
DISPLAY=$display xdotool windowsize "$align" 680 640 windowmove "$align" 200 30
sleep 1
DISPLAY=$display xdotool key j j j y y
sleep 1
DISPLAY=$display import -window root "$work/align.png"
eval "$(DISPLAY=$display xdotool getwindowgeometry --shell "$align")"
convert "$work/align.png" -crop "$((WIDTH + 8))x$((HEIGHT + 44))+$((X - 4))+$((Y - 40))" +repage -strip \
    "$root/docs/screenshot-align-cheapest.png"
DISPLAY=$display xdotool key Escape
