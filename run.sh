#!/usr/bin/env bash
# ./run.sh          set up, then build the shipped sample character with vzi into build/sample-run
# ./run.sh gui      set up, then open the desktop program on a fresh copy of the sample in build/sample-gui
# ./run.sh package  set up, then make the Debian package
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
# Without a display the window cannot open: say so before spending time on the build.
[ "${1:-}" != gui ] || "$root/scripts/check-display.sh"
"$root/scripts/setup.sh" "$root/build"
exec "$root/scripts/main-job.sh" "$root/build" "$@"
