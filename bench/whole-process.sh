#!/usr/bin/env bash
# Whole-process figures, what a user waits for. Each command is timed by hyperfine (Debian's
# package) in one run together with the reference it is compared with, RUNS runs each after one
# warm-up; peak memory is GNU time's, the median of three runs. Prints the README's table in
# Markdown: median wall times, peak memory, the ratios and their targets.
# Usage: bench/whole-process.sh [BUILD-DIR] [RUNS] [SET...]
#   SET: typical (default), distinct100000, distinct1000000; the images are generated once into
#   $VZI_BENCH_DATA (default: the temporary folder), as vzi_bench does.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-7}
shift $(($# < 2 ? $# : 2))
sets=("${@:-typical}")
tool=$build/bench/vzi_bench_tool
vzi=$build/src/cli/vzi
gui=$build/bench/vzi_gui_bench
cores=$(nproc)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for program in hyperfine /usr/bin/time; do
    command -v "$program" >/dev/null || {
        echo "$program is missing: scripts/setup.sh --packages bench" >&2
        exit 1
    }
done

# pair NAME PREPARE COMMAND [NAME PREPARE COMMAND...]: the commands timed in one hyperfine run,
# each run after its PREPARE (not timed; "true" for none); sets ms_NAME, the median in ms.
pair() {
    local names=() arguments=() name median
    while (($#)); do
        names+=("$1")
        arguments+=(--prepare "$2" "$3")
        shift 3
    done
    hyperfine -N --style none --warmup 1 --runs "$runs" --export-csv "$scratch/times.csv" \
        "${arguments[@]}" >/dev/null
    # The columns: command, mean, stddev, median, user, system, min, max (seconds).
    while IFS=, read -r _ _ _ median _; do
        name=${names[0]}
        names=("${names[@]:1}")
        printf -v "ms_$name" '%.0f' "$(awk -v s="$median" 'BEGIN { print s * 1000 }')"
    done < <(tail -n +2 "$scratch/times.csv")
}

# peak NAME COMMAND...: sets mib_NAME, the median peak resident memory of three runs in MiB.
peak() {
    local name=$1 kb=()
    shift
    for _ in 1 2 3; do
        /usr/bin/time -o "$scratch/memory" -f %M "$@" >/dev/null 2>&1
        kb+=("$(tail -1 "$scratch/memory")")
    done
    printf -v "mib_$name" '%.0f' "$(printf '%s\n' "${kb[@]}" | sort -n | sed -n 2p |
        awk '{ print $1 / 1024 }')"
}

calc() { awk "BEGIN { printf \"%.2f\", $1 }"; }
thousands() { sed ':a; s/\B[0-9]\{3\}\>/,&/; ta' <<<"$1"; }

# The table: one row per measure, one column per set.
rows=() targets=()
declare -A cell
add() { # LABEL TARGET TEXT: the measure's figure for the set being measured
    local known
    for known in "${rows[@]}"; do [ "$known" = "$1" ] && break; done
    if [ "${known:-}" != "$1" ]; then
        rows+=("$1")
        targets+=("$2")
    fi
    cell["$1|$set"]=$3
}

for set in "${sets[@]}"; do
    folder=$("$tool" make "$set")
    list=$folder/bench.lst
    "$vzi" build --quiet --reduce off "$list" >/dev/null
    outputs=$(($(stat -c %s "$folder/PCHARA.BMP") + $(stat -c %s "$folder/PPATTERN.PPT")))
    cells=$(calc "($(stat -c %s "$folder/PCHARA.BMP") - 54) / 1048576")
    echo "$set: $(grep -c . "$list") images, $cells MiB of cells" >&2
    b="$vzi build --quiet --reduce off"
    pair floor1 true "$tool floor $folder 1" floor1w true "$tool floor $folder 1 $outputs" \
        build1 true "$b --jobs 1 $list"
    pair floor8 true "$tool floor $folder 8" floor8w true "$tool floor $folder 8 $outputs" \
        build8 true "$b --jobs 8 $list" buildall true "$b --jobs $cores $list"
    pair build8v true "$b --jobs 8 $list" verify true "$vzi verify --reduce off --jobs 8 $list"
    peak build8 $b --jobs 8 "$list"
    peak verify "$vzi" verify --reduce off --jobs 8 "$list"

    add "floor, 1 thread / 8 threads" "" \
        "$(thousands "$ms_floor1") / $(thousands "$ms_floor8") ms"
    add "floor and output write, 1 / 8 threads" "" \
        "$(thousands "$ms_floor1w") / $(thousands "$ms_floor8w") ms"
    add "\`vzi build\`, 1 / 8 / $cores jobs" "" \
        "$(thousands "$ms_build1") / $(thousands "$ms_build8") / $(thousands "$ms_buildall") ms"
    add "build, 1 job / floor and output write, 1 thread" "" \
        "$(calc "$ms_build1 / $ms_floor1w")"
    add "build, 8 jobs / floor and output write, 8 threads" "<= 1.25 (typical), 1.4" \
        "$(calc "$ms_build8 / $ms_floor8w")"
    add "build, 1 job / $cores jobs (speed-up)" ">= 3 at 1,000,000 cells" \
        "$(calc "$ms_build1 / $ms_buildall")"
    add "build's peak memory / (1.25 x cells' bytes + 64 MiB)" "<= 1" \
        "$(calc "$mib_build8 / (1.25 * $cells + 64)") ($(thousands "$mib_build8") MiB)"
    add "\`vzi verify\` / build, 8 jobs" "<= 1.5" \
        "$(calc "$ms_verify / $ms_build8v") ($(thousands "$ms_verify") ms)"
    add "\`vzi verify\`'s peak memory / the build's" "<= 1.1" \
        "$(calc "$mib_verify / $mib_build8") ($(thousands "$mib_verify") MiB)"

    [ "$set" = typical ] || continue
    r="$vzi render $folder/PPATTERN.PPT $folder/PCHARA.BMP"
    # Into a new folder each run; over the frames of the run before; over frames that all
    # differ (each run draws on another background colour than the frames it replaces).
    "$vzi" render "$folder/PPATTERN.PPT" "$folder/PCHARA.BMP" --all "$scratch/again" >/dev/null
    pair build8r true "$b --jobs 8 $list" \
        render "rm -rf $scratch/new" "$r --all $scratch/new" \
        render_again true "$r --all $scratch/again" \
        render_changed "$r --all $scratch/changed --key '#102030'" \
        "$r --all $scratch/changed --key '#302010'"
    add "\`vzi render --all\` into a new folder / build, 8 jobs" "<= 2" \
        "$(calc "$ms_render / $ms_build8r") ($(thousands "$ms_render") ms)"
    add "\`vzi render --all\` over its earlier frames / build" "<= 2" \
        "$(calc "$ms_render_again / $ms_build8r") ($(thousands "$ms_render_again") ms)"
    add "\`vzi render --all\` over frames that all changed / build" "" \
        "$(calc "$ms_render_changed / $ms_build8r") ($(thousands "$ms_render_changed") ms)"
    peak gif "$vzi" render "$folder/PPATTERN.PPT" "$folder/PCHARA.BMP" --gif "$scratch/all.gif" \
        0-1999
    add "\`vzi render --gif\` of the 2,000 frames: peak memory" "< 100 MiB" \
        "$mib_gif MiB"
    read -r latency built < <("$tool" watch "$folder" "$vzi" "$runs")
    add "\`vzi build --watch\`: from a picture written to the outputs rebuilt" \
        "<= 2 x build + 60 ms" "$latency ms (build $built ms: limit $((2 * built + 60)) ms)"
    if [ -x "$gui" ]; then
        # Both with one job per processor, as the window always builds. The same program and
        # window with nothing to build: Qt's start and end, the window and the 100 ms it waits
        # before it builds, none of which a build from the running program waits for again.
        pair build true "$b $list" \
            gui true "env QT_QPA_PLATFORM=offscreen $gui $list" \
            gui_window true "env QT_QPA_PLATFORM=offscreen $gui --window-only"
        add "GUI build less the program's and window's own start / \`vzi build\`" "<= 1.3" \
            "$(calc "($ms_gui - $ms_gui_window) / $ms_build") ($(thousands "$ms_gui") - $(thousands "$ms_gui_window") ms)"
    fi
done

declare -A names=([typical]=typical [distinct100000]="100,000 cells" [distinct1000000]="1,000,000 cells")
header="| measure (whole processes, medians of $runs runs) |"
rule="|---|"
for set in "${sets[@]}"; do
    header+=" ${names[$set]:-$set} |"
    rule+="---|"
done
echo "$header target |"
echo "$rule---|"
for i in "${!rows[@]}"; do
    line="| ${rows[i]} |"
    for set in "${sets[@]}"; do line+=" ${cell["${rows[i]}|$set"]:-} |"; done
    echo "$line ${targets[i]} |"
done
