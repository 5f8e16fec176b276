#!/usr/bin/env bash
# Set up, then run every test.  ./test.sh windows: the Windows build's tests, under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" = windows ]; then
    shift
    "$root/scripts/setup-windows.sh" "$root/build-windows"
    cd "$root/build-windows"
    # Under heavy load Wine now and then fails to start a test program at all (no output, a few
    # milliseconds); such a test is run again, up to twice. A real failure fails every time.
    exec ctest --output-on-failure -j"$(nproc)" --repeat until-pass:3 "$@"
fi
"$root/scripts/setup.sh" "$root/build"
cd "$root/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" "$@"
