#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a number of seconds, all in parallel.
# Usage: fuzz/run.sh [seconds per target, default 60] [target ...]   (default: every target)
# Environment: VZI_FUZZ_BUILD (build folder, default build-fuzz), VZI_FUZZ_JOBS (processes per
# target, default 1). Findings land in <build>/fuzz-artifacts/<target>/; copy each into
# fuzz/regressions/<target>/ once fixed, so the replay tests keep it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VZI_FUZZ_BUILD:-$root/build-fuzz}
seconds=${1:-60}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(dib png listfile cp932 build pattern)
jobs=${VZI_FUZZ_JOBS:-1}

# Largest input per target: images stay small so a whole build takes milliseconds; a pattern
# input may be a whole ".PAT" file of 256 records and a few more.
declare -A max_len=([dib]=65536 [png]=65536 [listfile]=16384 [cp932]=4096 [build]=16384 [pattern]=160000)

# clang and its fuzzer runtime are needed here only, so the normal set-up leaves them out.
"$root/scripts/setup.sh" --packages base test fuzz

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVZI_FUZZ=ON -DVZI_GUI=OFF -DVZI_BENCH=OFF >/dev/null
cmake --build "$build" --target "${targets[@]/#/vzi_fuzz_}"

parallel=()
# With -jobs libFuzzer forks workers that log to fuzz-<n>.log in the current folder.
((jobs > 1)) && parallel=(-jobs="$jobs" -workers="$jobs")

pids=()
for t in "${targets[@]}"; do
    work="$build/fuzz-corpus/$t"
    artifacts="$build/fuzz-artifacts/$t"
    mkdir -p "$work" "$artifacts" "$build/fuzz-logs/$t"
    rm -f "$build/fuzz-logs/$t"/fuzz-*.log
    # Workers of -jobs write fuzz-<n>.log into the current folder: one folder per target.
    cd "$build/fuzz-logs/$t"
    "$build/fuzz/vzi_fuzz_$t" -max_total_time="$seconds" -max_len="${max_len[$t]}" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 "${parallel[@]}" \
        -artifact_prefix="$artifacts/" "$work" "$root/fuzz/corpus/$t" \
        >"$build/fuzz-logs/$t.log" 2>&1 &
    pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
    t=${targets[$i]}
    if wait "${pids[$i]}"; then
        runs=$(cat "$build/fuzz-logs/$t.log" "$build/fuzz-logs/$t"/fuzz-*.log 2>/dev/null |
            sed -n 's/^Done \([0-9]*\) runs.*/\1/p' | awk '{n += $1} END {if (NR) print n}' || true)
        echo "fuzz $t: no finding in ${seconds}s x $jobs process(es) (${runs:-?} runs)"
    else
        echo "fuzz $t: FINDING, see $build/fuzz-logs/$t.log and $build/fuzz-artifacts/$t/" >&2
        status=1
    fi
done
exit $status
