#!/usr/bin/env bash
# ./run.sh          set up, then build the shipped sample character with vzi into build/sample-run
# ./run.sh gui      set up, then open the desktop program with the sample list
# ./run.sh package  set up, then make the Debian package
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/setup.sh" "$root/build"
exec "$root/scripts/main-job.sh" "$root/build" "$@"
