#!/usr/bin/env bash
# Installs the project into a scratch root, once with cmake --install and once by unpacking the
# Debian package, and builds the installed sample with the installed vzi from each.
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

build_sample() { # root-with-usr-layout label
    local root=$1 work="$scratch/work-$2"
    # Exactly the sample's own files, whatever a build in the checkout's sample folder left there.
    diff <(cd "$root/share/vexa-zedudad-ivuve/sample" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) \
        <(LC_ALL=C sort "$source/examples/sample-files.txt") >&2 ||
        { echo "$2: the installed sample differs from examples/sample-files.txt" >&2; exit 1; }
    mkdir -p "$work"
    cp -r "$root/share/vexa-zedudad-ivuve/sample/." "$work/"
    "$root/bin/vzi" build --quiet "$work/BMP1.LST" >/dev/null
    for f in PPATTERN1.PPT PCHARA1.BMP; do
        [ -s "$work/$f" ] || { echo "$2: $f was not written" >&2; exit 1; }
    done
    [ "$("$root/bin/vzi" --version)" = "$("$build/src/cli/vzi" --version)" ]
}

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
build_sample "$scratch/prefix" install
if [ -x "$build/src/ui/vexa-zedudad-ivuve" ]; then
    for f in applications/vexa-zedudad-ivuve.desktop mime/packages/vexa-zedudad-ivuve.xml \
             icons/hicolor/64x64/apps/vexa-zedudad-ivuve.png; do
        [ -f "$scratch/prefix/share/$f" ] || { echo "missing share/$f" >&2; exit 1; }
    done
fi

if command -v dpkg-deb >/dev/null; then
    (cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/deb" >/dev/null)
    deb=$(ls "$scratch"/deb/*.deb)
    info=$(dpkg-deb --info "$deb")
    [[ $info == *"Depends:"*libqt6widgets6* ]] || { echo "package lacks its Qt dependencies" >&2; exit 1; }
    dpkg -x "$deb" "$scratch/root"
    build_sample "$scratch/root/usr" deb
fi
echo "installed builds of the sample ok"
