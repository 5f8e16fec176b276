#!/usr/bin/env bash
# The Windows build of the core, vzi.exe and their tests, cross-compiled with MinGW-w64 and run
# under Wine: installs the packages it needs (only those missing), then configures and builds.
# Usage: scripts/setup-windows.sh [build-dir [target...]]   (environment: VZI_CMAKE_ARGS)
# With targets, only those are built (./run.sh package-windows: vzi.exe and the zip), and
# neither Wine nor its prefix is needed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-windows}
targets=("${@:2}")

if ((${#targets[@]})); then
    "$root/scripts/setup.sh" --packages base windows
else
    "$root/scripts/setup.sh" --packages base windows wine
fi
"$root/scripts/windows-deps.sh" "$build/deps"
# No desktop program (Qt for Windows is not packaged) and no benchmarks.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DVZI_WINDOWS_DEPS="$build/deps/prefix" \
    -DVZI_GUI=OFF -DVZI_BENCH=OFF ${VZI_CMAKE_ARGS:-} >/dev/null
# The build runs the test programs under Wine to list their tests; make the build's own Wine
# prefix first, so that its set-up (some seconds, once) is not counted against that listing.
if ((${#targets[@]})); then
    cmake --build "$build" --target "${targets[@]}"
    exit 0
fi
mkdir -p "$build"
if [ ! -e "$build/wine-prefix/system.reg" ]; then
    wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
    WINEDEBUG=-all WINEPREFIX="$build/wine-prefix" "$wine" wineboot --init >/dev/null 2>&1
fi
cmake --build "$build"
