#!/usr/bin/env bash
# The fit on a purpose-made character (tools/make_fit_character.py: frames made from the sample's
# pictures, drawn 0..15 pixels into their bitmaps, some mirrored, some with edited pixels): the
# cells of each mode as built, after `vzi fit` and with the same frames aligned by hand at one
# common place, and the search's time at its default effort (median of RUNS; targets: 5 s for
# 200 frames, a minute for 2,000). Mode 2's target: fitted at most 0.96 x the hand-aligned. In
# modes 0 and 1 the hand-aligned frames are other pictures where a frame overflows the screen
# (the 352-pixel dash loses other pixels at another place), which the fit never does.
# Usage: bench/fit.sh [BUILD_FOLDER] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-3}
cmake --build "$build" --target vzi >/dev/null
vzi="$build/src/cli/vzi"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

field() { # json name -> value
    python3 -c 'import json, sys; print(json.load(sys.stdin)[sys.argv[1]])' "$1"
}
seconds() { # command... -> wall seconds of one run
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s.%N)
    awk -v s="$start" -v e="$end" 'BEGIN { print e - s }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for frames in 200 400 2000; do
    python3 "$root/tools/make_fit_character.py" "$work/c$frames" "$frames"
    echo "$frames frames:"
    modes="2 0 1"
    [ "$frames" -gt 256 ] && modes="2 1" # mode 0 numbers its frames 0..255 only
    for mode in $modes; do
        fit=$("$vzi" fit --json --mode "$mode" "$work/c$frames/unaligned.lst" || true)
        hand=$("$vzi" fit --json --effort 0 --mode "$mode" "$work/c$frames/aligned.lst" || true)
        before=$(field before <<<"$fit") after=$(field after <<<"$fit")
        aligned=$(field before <<<"$hand")
        printf '  mode %d: %5d cells as built, %4d fitted, %4d aligned by hand: fitted %.2f x hand\n' \
            "$mode" "$before" "$after" "$aligned" "$(awk -v a="$after" -v h="$aligned" 'BEGIN { print a / h }')"
    done
    [ "$frames" = 400 ] && continue
    times=()
    for ((i = 0; i < runs; i++)); do
        times+=("$(seconds "$vzi" fit "$work/c$frames/unaligned.lst")")
    done
    target=5
    [ "$frames" = 2000 ] && target=60
    printf '  vzi fit (mode 2, default effort): %.2f s (target %d s)\n' \
        "$(printf '%s\n' "${times[@]}" | median)" "$target"
done
