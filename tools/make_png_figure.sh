#!/usr/bin/env bash
# Makes docs/png-frame.png for the README: the sample's PNG frame (cheer.png) as a picture viewer
# shows it over a checkerboard, beside the same frame drawn back from a mode 0 build with
# `vzi render -o X.png`. Needs ImageMagick (convert) and a built vzi (build/src/cli/vzi).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
vzi=${VZI:-$root/build/src/cli/vzi}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$root/examples/sample/." "$work/"
cd "$work"
"$vzi" build --mode 0 --quiet BMP1.LST >/dev/null
"$vzi" render PATTERN1.PAT CHARA1.BMP --frame 40 -o frame40.png >/dev/null
# The frame's 40 x 56 picture stands with its middle on x 160 and its bottom on y 240.
convert -size 8x8 xc:'#d0d0d0' -fill '#a0a0a0' -draw 'rectangle 0,0 3,3' \
    -draw 'rectangle 4,4 7,7' -write mpr:tile +delete -size 40x56 tile:mpr:tile \
    cheer.png -composite source.png
convert frame40.png -crop 40x56+140+184 +repage built.png
convert -bordercolor white \( source.png -border 4 \) \( built.png -border 4 \) +append \
    -scale 400% +repage \
    -depth 8 "$root/docs/png-frame.png"
