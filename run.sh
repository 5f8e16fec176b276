#!/usr/bin/env bash
# ./run.sh                  set up, then build the shipped sample character with vzi into build/sample-run
# ./run.sh gui              set up, then open the desktop program on a fresh copy of the sample in build/sample-gui
# ./run.sh package          set up, then make the Debian package
# ./run.sh package-windows  cross-build vzi.exe, then make build-windows/vzi-<version>-windows-x86_64.zip
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" = package-windows ]; then
    "$root/scripts/setup-windows.sh" "$root/build-windows"
    cmake --build "$root/build-windows" --target package_windows
    echo "package: $(ls "$root"/build-windows/vzi-*-windows-x86_64.zip)"
    exit 0
fi
# Without a display the window cannot open: say so before spending time on the build.
[ "${1:-}" != gui ] || "$root/scripts/check-display.sh"
"$root/scripts/setup.sh" "$root/build"
exec "$root/scripts/main-job.sh" "$root/build" "$@"
