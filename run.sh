#!/usr/bin/env bash
# ./run.sh                  set up, then build the shipped sample character with vzi into build/sample-run
# ./run.sh gui              set up, then open the desktop program on a fresh copy of the sample in build/sample-gui
# ./run.sh package          set up, then make the Debian package
# ./run.sh package-windows  cross-build vzi.exe, then make build-windows/vzi-<version>-windows-x86_64.zip
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
usage() {
    echo "usage: ./run.sh [gui|package|package-windows]" >&2
    echo "  (no argument) build the shipped sample with vzi; gui: open the desktop program on it;" >&2
    echo "  package: the Debian package; package-windows: the Windows zip of vzi.exe" >&2
}
# Before anything is installed or built.
case "${1:-}" in
"" | gui | package | package-windows) [ $# -le 1 ] || { usage; exit 2; } ;;
-h | --help) usage; exit 0 ;;
*) usage; exit 2 ;;
esac
if [ "${1:-}" = package-windows ]; then
    "$root/scripts/setup-windows.sh" "$root/build-windows" package_windows
    echo "package: $(ls "$root"/build-windows/vzi-*-windows-x86_64.zip)"
    exit 0
fi
# Without a display the window cannot open: say so before spending time on the build.
[ "${1:-}" != gui ] || "$root/scripts/check-display.sh"
"$root/scripts/setup.sh" "$root/build"
exec "$root/scripts/main-job.sh" "$root/build" "$@"
