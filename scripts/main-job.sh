#!/usr/bin/env bash
# The main job on an already built tree: scripts/main-job.sh BUILD_DIR [gui|package]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
shift

# A fresh copy of the shipped sample's own files (examples/sample-files.txt names them), so
# that builds and saves change the copy, never the checkout.
fresh_sample() { # folder
    rm -rf "$1"
    local name
    while IFS= read -r name; do
        mkdir -p "$1/$(dirname "$name")"
        cp "$root/examples/sample/$name" "$1/$name"
    done <"$root/examples/sample-files.txt"
}

case "${1:-}" in
gui)
    "$root/scripts/check-display.sh"
    work="$build/sample-gui"
    fresh_sample "$work"
    echo "the window works on a copy of the sample in $work" >&2
    exec "$build/src/ui/vexa-zedudad-ivuve" "$work/BMP1.LST"
    ;;
package)
    (cd "$build" && cpack -G DEB >/dev/null)
    echo "package: $(ls "$build"/vexa-zedudad-ivuve_*.deb)"
    ;;
"")
    work="$build/sample-run"
    fresh_sample "$work"
    "$build/src/cli/vzi" build "$work/BMP1.LST"
    echo "outputs are in $work"
    ;;
*)
    echo "usage: ./run.sh [gui|package|package-windows]" >&2
    exit 2
    ;;
esac
