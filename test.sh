#!/usr/bin/env bash
# Set up, then run every test.  ./test.sh windows: the Windows build's tests, under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" = windows ]; then
    shift
    "$root/scripts/setup-windows.sh" "$root/build-windows"
    cd "$root/build-windows"
    exec ctest --output-on-failure -j"$(nproc)" "$@"
fi
"$root/scripts/setup.sh" "$root/build"
cd "$root/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" "$@"
