#!/usr/bin/env bash
# Makes docs/cells-near.png, the README's picture of `vzi cells --sheet`, from the shipped
# sample, and prints the text the README shows beside it.
# Usage: tools/make_cells_picture.sh [BUILD_FOLDER]   (ImageMagick: scripts/setup.sh --packages shots)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$root/examples/sample/." "$work"
(cd "$work" && "$build/src/cli/vzi" cells --mode 0 --near 8 --sheet near.bmp BMP1.LST)
convert "$work/near.bmp" -strip "$root/docs/cells-near.png"
