#!/usr/bin/env bash
# ./run.sh                  set up, then build the shipped sample character with vzi into build/sample-run
# ./run.sh gui              set up, then open the desktop program on a fresh copy of the sample in build/sample-gui
# ./run.sh package          set up, then make the Debian package
# ./run.sh package-windows  cross-build vzi.exe and the desktop program (with Qt for Windows, built
#                           once per machine), then make in build-windows/ the zip of vzi.exe,
#                           the setup program and the zip of the desktop program
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
usage() {
    echo "usage: ./run.sh [gui|package|package-windows]" >&2
    echo "  (no argument) build the shipped sample with vzi; gui: open the desktop program on it;" >&2
    echo "  package: the Debian package; package-windows: the Windows zip of vzi.exe and the installer" >&2
}
# Before anything is installed or built.
case "${1:-}" in
"" | gui | package | package-windows) [ $# -le 1 ] || { usage; exit 2; } ;;
-h | --help) usage; exit 0 ;;
*) usage; exit 2 ;;
esac
if [ "${1:-}" = package-windows ]; then
    # Qt for Windows first (built once per machine), then the installer beside the zip of vzi.exe.
    "$root/scripts/windows-qt.sh" >/dev/null
    "$root/scripts/setup-windows.sh" "$root/build-windows" package_windows windows_installer
    for f in "$root"/build-windows/vzi-*-windows-x86_64.zip \
        "$root"/build-windows/vexa-zedudad-ivuve-*-windows-x86_64{-setup.exe,.zip}; do
        echo "package: $f"
    done
    exit 0
fi
# Without a display the window cannot open: say so before spending time on the build.
[ "${1:-}" != gui ] || "$root/scripts/check-display.sh"
"$root/scripts/setup.sh" "$root/build"
exec "$root/scripts/main-job.sh" "$root/build" "$@"
