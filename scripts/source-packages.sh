#!/usr/bin/env bash
# Fetches Debian source packages (signed package lists; Debian's patches applied by apt-get
# source) from the system's own sources, releases and keys, into DIR/src, with apt lists and a
# state of DIR's own, so the system's package configuration is left as it is.
# Usage: scripts/source-packages.sh DIR PACKAGE[=VERSION]...
set -euo pipefail
dir=$1
shift
apt=$dir/apt
mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d" "$dir/src"
: >"$apt/sources.list"
# Every deb entry of the system again as deb-src.
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -nE 's/^deb(\s)/deb-src\1/p' "$f" >>"$apt/sources.list"
done
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$apt/sources.list.d/${f##*/}"
done
options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o Debug::NoLocking=1)
# As root apt hands downloads to its own user, who may not write here.
[ "$(id -u)" -ne 0 ] || options+=(-o APT::Sandbox::User=root)
apt-get -qq "${options[@]}" update
(cd "$dir/src" && apt-get -qq "${options[@]}" source "$@" >/dev/null 2>&1) || {
    echo "source-packages: apt-get source $* failed (dpkg-dev installed? deb-src reachable?)" >&2
    exit 1
}
