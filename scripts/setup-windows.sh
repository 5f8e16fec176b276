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

groups=(base windows)
((${#targets[@]})) || groups+=(wine)
# The desktop program and its window tests when Qt for Windows is built (scripts/windows-qt.sh,
# once per machine; Debian packages Qt only for Linux); the installer needs NSIS.
if qt=$("$root/scripts/windows-qt.sh" --prefix); then
    groups+=(gui winqt)
    ((${#targets[@]} == 0)) || groups+=(installer)
    gui=(-DVZI_GUI=ON -DVZI_WINDOWS_QT="$qt" -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
else
    echo "setup-windows: no Qt for Windows in $qt, so the desktop program and its tests under Wine are left out (scripts/windows-qt.sh builds it once per machine, about 15 minutes on 2 cores)" >&2
    gui=(-DVZI_GUI=OFF)
fi
"$root/scripts/setup.sh" --packages "${groups[@]}"
"$root/scripts/windows-deps.sh" "$build/deps"
# No benchmarks.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DVZI_WINDOWS_DEPS="$build/deps/prefix" "${gui[@]}" \
    -DVZI_BENCH=OFF ${VZI_CMAKE_ARGS:-} >/dev/null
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
