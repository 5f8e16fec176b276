#!/usr/bin/env bash
# Makes every picture the README shows: the desktop program on the shipped sample, driven by
# build/tools/screenshots/vzi_screenshots under Xvfb with the openbox window manager, at
# 1600 x 1000 and at 1024 x 768, written to docs/screenshot-<scene>-<width>.png; the main
# window and the settings dialog in English as docs/screenshot-<scene>-en.png; the walk cycle as
# docs/walk.gif by vzi render --gif; the near-duplicate cells as docs/cells-near.png by
# vzi cells --sheet.
# Usage: tools/screenshots.sh [build-dir]   (environment: VZI_SHOT_DISPLAY, default :91)
# Installs Xvfb, openbox and ImageMagick when they are missing (the set-up's group "shots").
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
display=${VZI_SHOT_DISPLAY:-:91}

"$root/scripts/setup.sh" --packages shots
cmake --build "$build" --target vzi_screenshots vzi >/dev/null

# A fixed folder, so that the window titles stay the same from one run to the next.
work=${TMPDIR:-/tmp}/vzi-screenshots
rm -rf "$work"
mkdir -p "$work"
xvfb="" wm=""
cleanup() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

copy_sample() { # folder
    rm -rf "$1"
    while IFS= read -r name; do
        mkdir -p "$1/$(dirname "$name")"
        cp "$root/examples/sample/$name" "$1/$name"
    done <"$root/examples/sample-files.txt"
}

copy_sample "$work/sample"
"$build/src/cli/vzi" build --quiet "$work/sample/BMP1.LST" >/dev/null
"$build/src/cli/vzi" render "$work/sample/PPATTERN1.PPT" "$work/sample/PCHARA1.BMP" \
    --gif "$root/docs/walk.gif" 10-17 --fps 8 --scale 3 >/dev/null
echo "$root/docs/walk.gif"
"$build/src/cli/vzi" cells --mode 0 --near 8 --sheet "$work/near.bmp" "$work/sample/BMP1.LST" \
    >/dev/null
convert "$work/near.bmp" -strip "$root/docs/cells-near.png"
echo "$root/docs/cells-near.png"

# shoot SIZE LANGUAGE [SCENES]: one start of the program on a fresh screen, sample and settings
# (a first start), photographed at every scene or at the scenes listed (comma-separated);
# pictures named -<width>.png, or -en.png for English.
shoot() {
    local size=$1 language=$2 scenes=${3:-} suffix
    # Another X server there would be photographed instead of ours.
    if [ -e "/tmp/.X${display#:}-lock" ]; then
        echo "tools/screenshots.sh: display $display is in use; set VZI_SHOT_DISPLAY" >&2
        exit 1
    fi
    Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do [ -S "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
    DISPLAY=$display openbox >/dev/null 2>&1 &
    wm=$!
    sleep 1
    copy_sample "$work/sample"
    rm -rf "$work/config"
    if [ "$language" != ja ]; then
        mkdir -p "$work/config/Ostrel"
        printf '[Options]\nLanguage=%s\n' "$language" >"$work/config/Ostrel/VexaZedudadIvuve.conf"
    fi
    DISPLAY=$display XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=xcb VZI_SHOT_SCENES=$scenes \
        timeout 120 "$build/tools/screenshots/vzi_screenshots" "$work/sample/BMP1.LST" \
        "$root/docs/screenshot" >"$work/shots.txt"
    if [ "$language" = en ]; then suffix=en; else suffix=${size%%x*}; fi
    for shot in $(cat "$work/shots.txt"); do
        mv "$shot" "${shot%.png}-$suffix.png"
        echo "${shot%.png}-$suffix.png"
    done
    kill "$wm" "$xvfb"
    wait "$wm" "$xvfb" 2>/dev/null || true
    wm="" xvfb=""
}

shoot 1600x1000 ja
shoot 1024x768 ja
# The English interface: the main window and the settings dialog with its language choice.
shoot 1024x768 en main,settings
