#!/usr/bin/env bash
# Qt for Windows (Core, Gui, Widgets, Test, the Windows platform and style plugins), cross-built
# with MinGW-w64 from Debian's qt6-base source package at the host's own Qt version, so that the
# host's moc, rcc and uic serve it. Built once per machine into a cache outside the checkout.
# Usage: scripts/windows-qt.sh            builds it unless it is there; prints its prefix
#        scripts/windows-qt.sh --prefix   only prints where it is (or would be); status 1 if absent
# Environment: VZI_QT_JOBS (parallel compile jobs; all cores by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
say() { echo "windows-qt: $*" >&2; }

cache=${XDG_CACHE_HOME:-$HOME/.cache}/vexa-zedudad-ivuve
# The version of the host's Qt, whose tools the cross build uses.
host_qt() { dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true; }
version=$(host_qt)
if [ -z "$version" ]; then
    [ "${1:-}" != --prefix ] || { echo "$cache"; exit 1; }
    "$root/scripts/setup.sh" --packages gui
    version=$(host_qt)
fi
prefix=$cache/qt-$version-mingw-w64
if [ "${1:-}" = --prefix ]; then
    echo "$prefix"
    [ -e "$prefix/.complete" ]
    exit
fi
if [ -e "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

"$root/scripts/setup.sh" --packages base gui windows winqt
work=$cache/qt-$version-work
rm -rf "$work" "$prefix"
mkdir -p "$work"
say "fetching Debian's source package qt6-base=$version"
"$root/scripts/source-packages.sh" "$work" "qt6-base=$version"
src=$(echo "$work"/src/qt6-base-*/)

# A toolchain of its own: the project's runs tests under Wine and chooses the runtime per program.
cat >"$work/toolchain.cmake" <<'EOF'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF

# Only what the desktop program and its window tests use. OpenGL off as an input, not only as a
# feature (else dynamic GL stays on and the platform plugin wants it); no tablet events (their
# third-party headers are not in Debian's source); Direct2D stays (the DirectWrite font database
# of the platform plugin needs it); the third-party libraries bundled, as Windows has none.
off=(opengl dynamicgl vulkan tabletevent sql network dbus printsupport concurrent xml
    jpeg system_zlib system_png system_freetype system_harfbuzz system_pcre2 system_doubleconversion)
features=()
for f in "${off[@]}"; do features+=("-DFEATURE_$f=OFF"); done
say "configuring (log: $work/configure.log)"
start=$SECONDS
cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DINPUT_opengl=no -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DFEATURE_testlib=ON -DFEATURE_widgets=ON -DFEATURE_direct2d=ON "${features[@]}" \
    >"$work/configure.log" 2>&1 || { tail -n 30 "$work/configure.log" >&2; say "configure failed"; exit 1; }
say "building (log: $work/build.log)"
cmake --build "$work/build" --parallel "${VZI_QT_JOBS:-$(nproc)}" >"$work/build.log" 2>&1 ||
    { grep -m1 -B2 -A10 'error' "$work/build.log" >&2 || tail -n 30 "$work/build.log" >&2; say "build failed"; exit 1; }
cmake --install "$work/build" >"$work/install.log" 2>&1
# Beside Qt's DLLs the MinGW runtime they import (the C++ runtime, libgcc, winpthread), so that
# the programs built against this Qt ship the same runtime; all stripped, as they are shipped.
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    cp "$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")" "$prefix/bin/"
done
find "$prefix/bin" "$prefix/plugins" -name '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
# Qt's own texts in Japanese, as the Linux program takes them from the system.
mkdir -p "$prefix/translations"
cp /usr/share/qt6/translations/qtbase_ja.qm "$prefix/translations/"
echo "qt6-base $version, built in $((SECONDS - start)) s on ${VZI_QT_JOBS:-$(nproc)} jobs" >"$prefix/.complete"
rm -rf "$work"
say "$(cat "$prefix/.complete")"
echo "$prefix"
