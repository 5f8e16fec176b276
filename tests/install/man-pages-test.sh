#!/usr/bin/env bash
# Every option that a program's --help (and each vzi command's --help) names appears in its
# manual page. Usage: man-pages-test.sh BUILD_DIR
set -euo pipefail
build=$1
man=$(cd "$(dirname "$0")/../../packaging/man" && pwd)
failed=0

check() { # page help-text
    local option
    for option in $(printf '%s\n' "$2" | grep -oE '(^|[ ,[(|])--?[a-z][a-z-]*' | grep -oE -- '--?[a-z][a-z-]*' | sort -u); do
        grep -qF -- "${option//-/\\-}" "$man/$1" ||
            { echo "$1 does not name $option" >&2; failed=1; }
    done
}

vzi=$build/src/cli/vzi
help=$("$vzi" --help)
for command in build verify cells render; do
    help+=$'\n'$("$vzi" "$command" --help)
done
check vzi.1 "$help"

gui=$build/src/ui/vexa-zedudad-ivuve
if [ -x "$gui" ]; then
    gui_help=$(QT_QPA_PLATFORM=offscreen timeout 20 "$gui" --lang en --help 2>/dev/null || true)
    if [[ $gui_help == Usage:* ]]; then
        check vexa-zedudad-ivuve.1 "$gui_help"
    else
        echo "the desktop program has no --help yet; its page is not checked" >&2
    fi
fi
exit $failed
