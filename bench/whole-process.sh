#!/usr/bin/env bash
# Whole-process figures, what a user waits for: every command runs as a process of its own,
# RUNS times after one warm-up; the table shows median wall times, peak memory and the ratios.
# Usage: bench/whole-process.sh [BUILD-DIR] [RUNS] [SET...]
#   SET: typical (default), distinct100000, distinct1000000; the images are generated once into
#   $VZI_BENCH_DATA (default: the temporary folder), as vzi_bench does.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-5}
shift $(($# < 2 ? $# : 2))
sets=("${@:-typical}")
tool=$build/bench/vzi_bench_tool
vzi=$build/src/cli/vzi
gui=$build/bench/vzi_gui_bench
memory_file=$(mktemp)
trap 'rm -f "$memory_file"' EXIT

# median of the numbers given
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# measure NAME COMMAND...: sets time_NAME (seconds) and memory_NAME (MiB), medians over the runs.
measure() {
    local name=$1 times=() memories=() start kb
    shift
    "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
    for ((i = 0; i < runs; i++)); do
        start=$EPOCHREALTIME
        /usr/bin/time -o "$memory_file" -f %M "$@" >/dev/null 2>&1
        kb=$(tail -1 "$memory_file")
        times+=("$(echo "$EPOCHREALTIME - $start" | bc -l)")
        memories+=("$(echo "$kb / 1024" | bc -l)")
    done
    printf -v "time_$name" '%s' "$(median "${times[@]}")"
    printf -v "memory_$name" '%s' "$(median "${memories[@]}")"
    printf '  %-44s %8.3f s %8.1f MiB\n' "$name" "$(median "${times[@]}")" "$(median "${memories[@]}")"
}

ratio() { # label a b target
    printf '  %-52s %6.2f (target <= %s)\n' "$1" "$(echo "$2 / $3" | bc -l)" "$4"
}

echo "whole processes, median of $runs runs on $(nproc) processors"
for set in "${sets[@]}"; do
    folder=$("$tool" make "$set")
    list=$folder/bench.lst
    "$vzi" build --quiet --reduce off "$list" >/dev/null
    outputs=$(($(stat -c %s "$folder/PCHARA.BMP") + $(stat -c %s "$folder/PPATTERN.PPT")))
    cells=$(echo "($(stat -c %s "$folder/PCHARA.BMP") - 54) / 1048576" | bc -l)
    echo "$set: $(grep -c . "$list") images, $(printf '%.0f' "$cells") MiB of cells"
    measure floor1 "$tool" floor "$folder" 1
    measure floor8 "$tool" floor "$folder" 8
    measure floor1w "$tool" floor "$folder" 1 "$outputs"
    measure floor8w "$tool" floor "$folder" 8 "$outputs"
    measure build1 "$vzi" build --quiet --reduce off --jobs 1 "$list"
    measure build8 "$vzi" build --quiet --reduce off --jobs 8 "$list"
    ratio "build, 1 job / floor, 1 thread" "$time_build1" "$time_floor1" "-"
    ratio "build, 1 job / floor and output write, 1 thread" "$time_build1" "$time_floor1w" "-"
    ratio "build, 8 jobs / floor and output write, 8 threads" "$time_build8" "$time_floor8w" \
        "$([ "$set" = typical ] && echo 2 || echo 1.5)"
    ratio "peak memory / (1.25 x cells + 64 MiB)" "$memory_build8" "(1.25 * $cells + 64)" 1
    if [ "$set" = typical ]; then
        measure verify "$vzi" verify --reduce off --jobs 8 "$list"
        # Into a new folder each run, and over the frames of the run before.
        scratch=$(mktemp -d)
        measure render bash -c 'exec "$1" render "$2" "$3" --all "$(mktemp -d -p "$0")"' \
            "$scratch" "$vzi" "$folder/PPATTERN.PPT" "$folder/PCHARA.BMP"
        measure render_again "$vzi" render "$folder/PPATTERN.PPT" "$folder/PCHARA.BMP" \
            --all "$scratch/again"
        # Over frames that all differ: each run draws on the other of two background colours.
        measure render_changed bash -c 'key=102030; [ "$(cat "$0/key" 2>/dev/null)" = 102030 ] &&
            key=302010; echo $key >"$0/key"; exec "$1" render "$2" "$3" --all "$0/changed" \
            --key "#$key"' "$scratch" "$vzi" "$folder/PPATTERN.PPT" "$folder/PCHARA.BMP"
        rm -rf "$scratch"
        ratio "verify / build, 8 jobs" "$time_verify" "$time_build8" 1.5
        ratio "render --all into a new folder / build, 8 jobs" "$time_render" "$time_build8" 2
        ratio "render --all over its frames / build, 8 jobs" "$time_render_again" "$time_build8" 2
        ratio "render --all over changed frames / build, 8 jobs" "$time_render_changed" \
            "$time_build8" "-"
        if [ -x "$gui" ]; then
            # Both with one job per processor, as the window always builds.
            measure build "$vzi" build --quiet --reduce off "$list"
            measure gui env QT_QPA_PLATFORM=offscreen "$gui" "$list"
            # The same program and window with nothing to build: Qt's start and end, the window
            # and the 100 ms it waits before it builds, none of which a build from the running
            # program waits for again.
            measure gui_window env QT_QPA_PLATFORM=offscreen "$gui" --window-only
            ratio "GUI build less the program's and window's start / vzi build" \
                "($time_gui - $time_gui_window)" "$time_build" 1.3
        fi
    fi
done
