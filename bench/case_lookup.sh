#!/usr/bin/env bash
# The case fall-back against exact names, as whole processes: a list whose names are in upper
# case while the files are in lower case (as lists written on Windows often are) against the
# same list in the files' own case, built by `vzi build`, for each size given (default 3000
# and 30000 entries). Prints the best of RUNS wall times of each and their ratio, and checks
# that both builds wrote the same bytes.
# Usage: bench/case_lookup.sh [build-dir] [entries...]   (environment: VZI_BENCH_DATA, RUNS)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shift || true
sizes=("$@")
((${#sizes[@]})) || sizes=(3000 30000)
vzi=$build/src/cli/vzi
data=${VZI_BENCH_DATA:-/tmp/vzi-bench-data}/case-lookup
runs=${RUNS:-5}

# DIR/img/aNNNNN.bmp (16 x 16, 24-bit, 64 different pictures), BMP1.LST naming them in upper
# case and BMP2.LST naming them exactly.
make_set() {
    python3 - "$1" "$2" <<'EOF'
import os, struct, sys
folder, count = sys.argv[1], int(sys.argv[2])
os.makedirs(os.path.join(folder, "img"), exist_ok=True)
def bmp(seed):
    pixels = bytes((seed * 37 + i * 11) & 0xFF for i in range(16 * 16 * 3))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, 16, 16, 1, 24, 0, len(pixels), 0, 0, 0, 0)
    return header + info + pixels
with open(os.path.join(folder, "BMP1.LST"), "w", newline="") as upper, \
     open(os.path.join(folder, "BMP2.LST"), "w", newline="") as exact:
    for i in range(count):
        name = "img\\a%05d.bmp" % i
        with open(os.path.join(folder, "img", "a%05d.bmp" % i), "wb") as f:
            f.write(bmp(i % 64))
        upper.write("%5d %s\r\n" % (i, name.upper()))
        exact.write("%5d %s\r\n" % (i, name))
EOF
}

# Best wall time in seconds of RUNS builds of one list.
best_time() {
    local best="" t
    for ((i = 0; i < runs; i++)); do
        t=$( { TIMEFORMAT=%R; time "$vzi" build --quiet "$1" >/dev/null 2>&1; } 2>&1)
        if [ -z "$best" ] || awk "BEGIN{exit !($t < $best)}"; then best=$t; fi
    done
    echo "$best"
}

for n in "${sizes[@]}"; do
    folder=$data/$n
    [ -f "$folder/BMP2.LST" ] || make_set "$folder" "$n"
    cd "$folder"
    upper=$(best_time BMP1.LST)
    exact=$(best_time BMP2.LST)
    cmp -s PPATTERN1.PPT PPATTERN2.PPT && cmp -s PCHARA1.BMP PCHARA2.BMP ||
        { echo "$n entries: the two builds wrote different bytes" >&2; exit 1; }
    awk -v n="$n" -v u="$upper" -v e="$exact" \
        'BEGIN { printf "%6d entries: upper case %.2f s, exact case %.2f s, ratio %.2f\n", n, u, e, u / e }'
done
