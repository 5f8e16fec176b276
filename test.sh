#!/usr/bin/env bash
# Set up, then run every test.  ./test.sh windows: the Windows build's tests, under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
usage() {
    echo "usage: ./test.sh [windows] [ctest options, e.g. -R NAME]" >&2
    echo "  every test of the Linux build; windows: the Windows build's tests under Wine" >&2
}
# Before anything is installed or built: a word that is neither "windows" nor a ctest option.
case "${1:-}" in
"" | windows | -[!h-]* | --[!h]*) ;;
-h | --help) usage; exit 0 ;;
*) usage; exit 2 ;;
esac
if [ "${1:-}" = windows ]; then
    shift
    "$root/scripts/setup-windows.sh" "$root/build-windows"
    cd "$root/build-windows"
    # Under heavy load Wine now and then fails to start a test program at all (no output, a few
    # milliseconds); such a test is run again, up to twice. A real failure fails every time.
    exec ctest --output-on-failure -j"$(nproc)" --repeat until-pass:3 "$@"
fi
"$root/scripts/setup.sh" --with package "$root/build"
cd "$root/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" "$@"
