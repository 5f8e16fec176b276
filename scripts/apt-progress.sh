#!/usr/bin/env bash
# Reads apt-get install's output on standard input and prints its summary and what each stage did
# to standard error ("setup: ..."); the whole output goes to LOG. apt runs dpkg in rounds (some
# packages are set up while others are still to be unpacked), so every line counts in its own
# stage whatever the order; on a terminal one line shows all stages' counts as they go.
# Usage: apt-get install ... | scripts/apt-progress.sh LOG
set -uo pipefail
log=$1
say() { echo "setup: $*" >&2; }
tty=0
[ -t 2 ] && tty=1
total=0 fetched=0 unpacked=0 configured=0 triggers=0 shown=0
show() {
    ((tty)) || return 0
    printf '\rsetup: downloaded %d, unpacked %d/%d, set up %d/%d' \
        "$fetched" "$unpacked" "$total" "$configured" "$total" >&2
    shown=1
}
while IFS= read -r line; do
    printf '%s\n' "$line" >>"$log"
    case $line in
    *" upgraded, "*" newly installed, "*)
        say "${line%%.}"
        upgraded=${line%% upgraded,*} rest=${line#*upgraded, }
        total=$((upgraded + ${rest%% newly*}))
        ;;
    "Need to get "* | "After this operation"*) say "${line%%.}" ;;
    Get:*) fetched=$((fetched + 1)) && show ;;
    "Unpacking "*) unpacked=$((unpacked + 1)) && show ;;
    "Setting up "*) configured=$((configured + 1)) && show ;;
    "Processing triggers "*) triggers=$((triggers + 1)) ;;
    E:* | W:* | "dpkg: "*)
        ((shown)) && echo >&2 && shown=0
        echo "$line" >&2
        ;;
    esac
done
((shown)) && echo >&2
# The packages not downloaded were already in apt's cache.
say "downloaded $fetched of $total packages"
say "unpacked $unpacked of $total packages"
say "set up $configured of $total packages"
say "ran the triggers ($triggers)"
