#!/usr/bin/env bash
# The set-up's install count on a recorded apt-get log in which dpkg ran in rounds (packages set
# up while others were still to be unpacked): every stage counts all of its packages.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
got=$("$here/../../scripts/apt-progress.sh" "$log" <"$here/apt-install.log" 2>&1 >/dev/null)
expected="setup: 7 upgraded, 171 newly installed, 0 to remove and 163 not upgraded
setup: Need to get 39.4 MB/51.8 MB of archives
setup: After this operation, 123 MB of additional disk space will be used
setup: downloaded 160 of 178 packages
setup: unpacked 178 of 178 packages
setup: set up 178 of 178 packages
setup: ran the triggers (4)"
[ "$got" = "$expected" ] || { printf 'got:\n%s\nexpected:\n%s\n' "$got" "$expected" >&2; exit 1; }
cmp -s "$log" "$here/apt-install.log" || { echo "the log does not hold apt-get's whole output" >&2; exit 1; }
