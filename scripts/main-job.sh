#!/usr/bin/env bash
# The main job on an already built tree: scripts/main-job.sh BUILD_DIR [gui|package]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
shift
case "${1:-}" in
gui)
    exec "$build/src/ui/vexa-zedudad-ivuve" "$root/examples/sample/BMP1.LST"
    ;;
package)
    (cd "$build" && cpack -G DEB >/dev/null)
    echo "package: $(ls "$build"/vexa-zedudad-ivuve_*.deb)"
    ;;
"")
    work="$build/sample-run"
    rm -rf "$work"
    mkdir -p "$work"
    cp -r "$root/examples/sample/." "$work/"
    "$build/src/cli/vzi" build "$work/BMP1.LST"
    echo "outputs are in $work"
    ;;
*)
    echo "usage: ./run.sh [gui|package]" >&2
    exit 2
    ;;
esac
