#!/usr/bin/env bash
# Times `vzi cells --near 4` against `vzi build` on the same list as whole processes, in turns,
# and prints the median of each and their ratio: the typical set (2,000 images, about 20,000
# cells) within 2, 100,000 distinct cells within 5.
# Usage: bench/cells.sh [BUILD_FOLDER] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-5}
cmake --build "$build" --target vzi vzi_bench >/dev/null
vzi="$build/src/cli/vzi"

seconds() { # command... -> wall seconds of one run
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    awk -v s="$start" -v e="$end" 'BEGIN { print e - s }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

while read -r list; do
    folder=$(dirname "$list")
    builds=() cells=()
    seconds "$vzi" build -q "$list" >/dev/null # warm-up: files in the page cache
    for ((i = 0; i < runs; i++)); do
        builds+=("$(seconds "$vzi" build -q "$list")")
        cells+=("$(seconds "$vzi" cells --near 4 "$list")")
    done
    b=$(printf '%s\n' "${builds[@]}" | median)
    c=$(printf '%s\n' "${cells[@]}" | median)
    case "$folder" in *distinct*) target=5 ;; *) target=2 ;; esac
    printf '%s: build %.3f s, cells --near 4 %.3f s, ratio %.2f (<= %s)\n' \
        "$(basename "$folder")" "$b" "$c" "$(awk -v c="$c" -v b="$b" 'BEGIN { print c / b }')" "$target"
done < <("$build/bench/vzi_bench" --write-lists)
