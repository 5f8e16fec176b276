#!/usr/bin/env bash
# bash completes vzi's commands, a command's options and the values of an option.
set -uo pipefail
[ -r /usr/share/bash-completion/bash_completion ] ||
    { echo "bash-completion is not installed (./test.sh installs it): skipped" >&2; exit 77; }
source /usr/share/bash-completion/bash_completion
source "$(dirname "$0")/../../packaging/bash-completion/vzi"
failed=0
complete_line() { # expected word...
    local expected=$1
    shift
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _vzi
    [ "${COMPREPLY[*]}" = "$expected" ] ||
        { echo "'$*': got '${COMPREPLY[*]}', expected '$expected'" >&2; failed=1; }
}
complete_line "build" vzi bu
complete_line "--mode" vzi build --mo
complete_line "off 0 1 2 3" vzi build --reduce ""
complete_line "--files --fit" vzi verify --fi
complete_line "--effort" vzi fit --ef
complete_line "--frame --fps" vzi render --f
complete_line "ja en" vzi --lang ""
exit $failed
