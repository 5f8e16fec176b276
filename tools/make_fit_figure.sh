#!/usr/bin/env bash
# Makes docs/fit-sheets.png for the README: the cell sheets of the purpose-made character
# (tools/make_fit_character.py, 200 unaligned frames) built in mode 2 as the frames are (left)
# and with --fit (right), side by side at their true size. Needs ImageMagick (convert) and a
# built vzi (build/src/cli/vzi).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
vzi=${VZI:-$root/build/src/cli/vzi}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$root/tools/make_fit_character.py" "$work/plain" 200
cp -r "$work/plain" "$work/fitted"
"$vzi" build --quiet --reduce off "$work/plain/unaligned.lst" >/dev/null
"$vzi" build --quiet --reduce off --fit "$work/fitted/unaligned.lst" >/dev/null 2>&1
convert -background white -bordercolor white \( "$work/plain/PCHARA.BMP" -border 8 \) \
    \( "$work/fitted/PCHARA.BMP" -border 8 \) -gravity north +append -depth 8 \
    "$root/docs/fit-sheets.png"
