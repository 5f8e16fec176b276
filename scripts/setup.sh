#!/usr/bin/env bash
# Installs the Debian packages the project needs (only those missing), then configures and builds.
# Usage: scripts/setup.sh [--with GROUP]... [build-dir]
#                                                packages of a build and its tests (and of the
#                                                groups named), then the build
#        scripts/setup.sh --packages GROUP...    only the packages of these groups (see below)
# Environment: VZI_BUILD_TYPE, VZI_CMAKE_ARGS
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# One array per purpose; a new need goes into the group that has it (or a new group).
base=(g++ cmake ninja-build pkg-config libgif-dev libpng-dev) # giflib: vzi render --gif; libpng: the PNG codec
test=(libgtest-dev libgmock-dev clang-format zlib1g-dev) # clang-format: a test checks the formatting;
# zlib1g-dev: the PNG fuzz target and its replay recompute chunk checksums
# ./test.sh only: lintian checks the Debian package (some 150 packages of Perl, which the main job
# does not need), bash-completion runs the completion of vzi.
package=(lintian bash-completion)
bench=(libbenchmark-dev libxxhash-dev time bc hyperfine) # time, bc, hyperfine: bench/whole-process.sh
gui=(qt6-base-dev qt6-base-dev-tools qt6-l10n-tools libgl-dev qt6-translations-l10n fonts-ipafont-gothic)
# qt6-l10n-tools: lrelease builds the English of the windows, lupdate checks it is complete
fuzz=(clang libclang-rt-14-dev) # fuzz/run.sh only
shots=(xvfb openbox imagemagick) # tools/screenshots.sh only
# ./test.sh windows and ./run.sh package-windows only: the cross compiler, GoogleTest's sources
# for the cross build, dpkg-dev to unpack the source packages of zlib, libpng and giflib
# (scripts/windows-deps.sh); Wine runs the tests (./test.sh windows only).
windows=(g++-mingw-w64-x86-64-posix googletest dpkg-dev xz-utils)
wine=(wine64)
# scripts/windows-qt.sh only: Qt for Windows from Debian's qt6-base source package, whose
# syncqt is a Perl script; the host's moc, rcc and uic (qt6-base-dev-tools) serve the cross build.
winqt=(perl qt6-base-dev-tools)
installer=(nsis) # ./run.sh package-windows with the desktop program: its setup program
winshots=(x11-utils) # tools/screenshots-windows.sh only: xwininfo finds the program's window
default_groups=(base test bench gui)

say() { echo "setup: $*" >&2; }

install_packages() { # package...
    local list="$*" as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        local paste="sudo apt-get update && sudo apt-get install --no-install-recommends $list"
        if ! command -v sudo >/dev/null; then
            say "missing packages: $list"
            say "installing them needs root; run this, then run the script again:"
            echo "su -c 'apt-get update && apt-get install --no-install-recommends $list'" >&2
            exit 1
        fi
        if ! sudo -n true 2>/dev/null && ! { : </dev/tty; } 2>/dev/null; then
            say "missing packages: $list"
            say "sudo needs a password and there is no terminal to ask for it; run this in a terminal,"
            say "then run the script again:"
            echo "$paste" >&2
            exit 1
        fi
        say "installing needs root: asking sudo"
        if ! sudo -v; then
            say "sudo refused; as root, run this, then run the script again:"
            echo "su -c 'apt-get update && apt-get install --no-install-recommends $list'" >&2
            exit 1
        fi
        as_root=(sudo)
    fi
    as_root+=(env DEBIAN_FRONTEND=noninteractive)
    local noun=packages
    (($# == 1)) && noun=package
    say "installing $# missing $noun: $list"
    # A fresh machine has no package lists yet; refresh them once before the first install.
    say "refreshing the package lists (apt-get update)"
    "${as_root[@]}" apt-get update -qq -o DPkg::Lock::Timeout=600
    local log status=0
    log=$(mktemp)
    "${as_root[@]}" apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=600 "$@" \
        </dev/null 2>&1 | "$root/scripts/apt-progress.sh" "$log" || status=$?
    if ((status)); then
        say "apt-get failed; the end of its output:"
        tail -n 20 "$log" >&2
        rm -f "$log"
        exit 1
    fi
    rm -f "$log"
    say "packages installed"
}

need_groups() { # group...
    local group p missing=()
    for group in "$@"; do
        [[ $(declare -p "$group" 2>/dev/null) == "declare -a "* ]] ||
            { say "no package group '$group'"; exit 2; }
        local -n packages="$group"
        for p in "${packages[@]}"; do
            dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
                missing+=("$p")
        done
        unset -n packages
    done
    ((${#missing[@]} == 0)) || install_packages "${missing[@]}"
}

if [ "${1:-}" = "--packages" ]; then
    shift
    need_groups "$@"
    exit 0
fi

groups=("${default_groups[@]}")
while [ "${1:-}" = "--with" ]; do
    groups+=("$2")
    shift 2
done
build=${1:-$root/build}
need_groups "${groups[@]}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${VZI_BUILD_TYPE:-Release}" ${VZI_CMAKE_ARGS:-} >/dev/null
cmake --build "$build"
