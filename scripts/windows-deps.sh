#!/usr/bin/env bash
# zlib, libpng and giflib for the Windows cross build, which Debian packages only for Linux:
# their Debian source packages from the system's own sources (scripts/source-packages.sh),
# compiled with MinGW-w64 into static libraries under DIR/prefix.
# Usage: scripts/windows-deps.sh DIR    (does nothing when DIR/prefix is complete)
set -euo pipefail
deps=$1
prefix=$deps/prefix
packages=(zlib libpng1.6 giflib)
stamp="$prefix/.complete"
[ -e "$stamp" ] && exit 0

say() { echo "windows-deps: $*" >&2; }
cc=x86_64-w64-mingw32-gcc-posix
ar=x86_64-w64-mingw32-ar

say "fetching the source packages ${packages[*]}"
"$(dirname "$0")/source-packages.sh" "$deps" "${packages[@]}"

# lib NAME FOLDER FILE...: compiles the C files of FOLDER into prefix/lib/libNAME.a.
lib() {
    local name=$1 folder=$2 objects=$deps/obj/$1
    shift 2
    rm -rf "$objects" && mkdir -p "$objects" "$prefix/lib"
    printf '%s\n' "$@" | xargs -P 8 -I{} sh -c \
        "$cc -O2 -I'$folder' -I'$prefix/include' -c '$folder/{}' -o '$objects/\$(basename {} .c).o'"
    rm -f "$prefix/lib/lib$name.a"
    "$ar" rcs "$prefix/lib/lib$name.a" "$objects"/*.o
}

mkdir -p "$prefix/include"
zlib=$(echo "$deps"/src/zlib-*/)
cp "$zlib/zlib.h" "$zlib/zconf.h" "$prefix/include/"
lib z "$zlib" adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c gzread.c gzwrite.c \
    infback.c inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c

png=$(echo "$deps"/src/libpng1.6-*/)
cp "$png/scripts/pnglibconf.h.prebuilt" "$png/pnglibconf.h"
cp "$png/png.h" "$png/pngconf.h" "$png/pnglibconf.h" "$prefix/include/"
lib png16 "$png" png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c pngrio.c pngrtran.c \
    pngrutil.c pngset.c pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c

gif=$(echo "$deps"/src/giflib-*/)
cp "$gif/gif_lib.h" "$prefix/include/"
lib gif "$gif" dgif_lib.c egif_lib.c gifalloc.c gif_err.c gif_font.c gif_hash.c \
    openbsd-reallocarray.c quantize.c

ls "$deps/src"/*.dsc | xargs -n1 basename >"$stamp"
say "built $(tr '\n' ' ' <"$stamp")"
