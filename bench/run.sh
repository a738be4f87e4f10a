#!/bin/bash
# Builds the benchmarks in Release into build-bench, runs them all, prints
# Google Benchmark's console table and writes the results as JSON to
# build-bench/bench.json. The run fails, naming the figure, when a program
# ends badly, a benchmark ends in an error or a benchmark it lists has no
# result (bench/check.py).
#
#   bench/run.sh [--filter REGEX] [--size N] [--jobs N] [benchmark options…]
#
#   --filter REGEX  only the benchmarks whose name matches (Google
#                   Benchmark's --benchmark_filter), e.g. CashBook
#   --size N        only the benchmarks of that size: N stands as one part
#                   of the name (PostingRebuild/10000, Reports/CashBook/10000)
#   --jobs N        programs run at once (1 by default: a program's
#                   figures stand beside its floor of the same run, but
#                   programs running together share the disk); a program
#                   starts as soon as another ends, the longest of the last
#                   run first (out/<name>.secs)
#
# Any other argument goes to every program (e.g. --benchmark_repetitions=3).
# The generated years are kept between runs in VEVARE_BENCH_YEAR, by default
# build-bench/years; each generator keeps its own folder there, named by
# what and how much it holds, and remakes one whose generation did not
# finish. VEVARE_BENCH_WRITERS_SECONDS shortens the five workstations' run of
# bench_fivewriters (60 s). BENCH_JOBS sets the build's parallel jobs (4).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-bench"
filter=""
size=""
jobs=1
while [ $# -gt 0 ]; do
    case "$1" in
    --filter) filter="$2"; shift 2 ;;
    --filter=*) filter="${1#--filter=}"; shift ;;
    --size) size="$2"; shift 2 ;;
    --size=*) size="${1#--size=}"; shift ;;
    --jobs) jobs="$2"; shift 2 ;;
    --jobs=*) jobs="${1#--jobs=}"; shift ;;
    *) break ;;
    esac
done
case "$size" in
*[!0-9]*) echo "run.sh: --size takes a number" >&2; exit 2 ;;
esac
case "$jobs" in
'' | *[!0-9]* | 0) echo "run.sh: --jobs takes a number above 0" >&2; exit 2 ;;
esac
pattern=""
if [ -n "$filter" ] && [ -n "$size" ]; then
    pattern="(${filter}).*/${size}(/|\$)"
elif [ -n "$filter" ]; then
    pattern="$filter"
elif [ -n "$size" ]; then
    pattern="/${size}(/|\$)"
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVEVARE_BUILD_TESTS=OFF -DVEVARE_BUILD_BENCH=ON >/dev/null
if ! cmake --build "$build" --parallel "${BENCH_JOBS:-4}" >"$build/build.log" 2>&1; then
    cat "$build/build.log"
    exit 1
fi
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export VEVARE_BENCH_YEAR="${VEVARE_BENCH_YEAR:-$build/years}"
mkdir -p "$VEVARE_BENCH_YEAR" "$build/out"

# One program: the benchmarks it is to run into out/<name>.list, its table
# into out/<name>.txt (shown as it comes when `live`), its messages into
# out/<name>.err, its JSON into <name>.json.
run_one() {
    program="$1"
    live="$2"
    shift 2
    name=$(basename "$program")
    out="$build/out/$name"
    rm -f "$build/$name.json" "$out.rc" "$out.list"
    if [ -n "$pattern" ]; then
        set -- "--benchmark_filter=$pattern" "$@"
    fi
    "$program" --benchmark_list_tests=true "$@" >"$out.list" 2>/dev/null || true
    began=$(date +%s)
    if [ "$live" = 1 ]; then
        # `|| echo` keeps set -e from ending the job before its code is written.
        { "$program" --benchmark_out="$build/$name.json" --benchmark_out_format=json "$@" 2>"$out.err" \
              && echo 0 >"$out.rc" || echo $? >"$out.rc"; } | tee "$out.txt"
    else
        "$program" --benchmark_out="$build/$name.json" --benchmark_out_format=json "$@" >"$out.txt" 2>"$out.err" \
            && echo 0 >"$out.rc" || echo $? >"$out.rc"
    fi
    echo $(( $(date +%s) - began )) >"$out.secs"
}

# The programs, the longest of the last run first (one not run yet first of all).
programs=$(for program in "$build"/bench/bench_*; do
    [ -f "$program" ] && [ -x "$program" ] || continue
    echo "$(cat "$build/out/$(basename "$program").secs" 2>/dev/null || echo 999999) $program"
done | sort -k1,1nr -k2 | cut -d' ' -f2-)
start=$(date +%s)
running=0
for program in $programs; do
    if [ "$jobs" -le 1 ]; then
        echo "== $(basename "$program")"
        run_one "$program" 1 "$@"
        continue
    fi
    if [ "$running" -ge "$jobs" ]; then
        wait -n || true
        running=$((running - 1))
    fi
    run_one "$program" 0 "$@" &
    running=$((running + 1))
done
wait
if [ "$jobs" -gt 1 ]; then
    for program in $programs; do
        echo "== $(basename "$program")"
        cat "$build/out/$(basename "$program").txt"
    done
fi
failed=0
for program in $programs; do
    name=$(basename "$program")
    rc=$(cat "$build/out/$name.rc" 2>/dev/null || echo "not run")
    if [ "$rc" != 0 ]; then
        echo "!! $name ended with $rc; its last messages:" >&2
        tail -n 5 "$build/out/$name.err" >&2 || true
        failed=1
    fi
done
# A program ends with 0 also when a benchmark of it failed (SkipWithError)
# or never ran: every figure listed must have its result, without an error.
lists=""
for program in $programs; do
    name=$(basename "$program")
    lists="$lists $build/out/$name.list $build/$name.json"
done
if [ -n "$lists" ] && ! python3 "$root/bench/check.py" $lists; then
    failed=1
fi
echo "Time: $(( $(date +%s) - start )) s"

# One JSON file: the context of the first program, the benchmarks of all.
parts=""
for program in $programs; do
    parts="$parts $build/$(basename "$program").json"
done
python3 - "$build/bench.json" $parts <<'PY'
import json, sys
out, parts = sys.argv[1], sys.argv[2:]
merged = None
for p in parts:
    try:
        with open(p) as f:
            d = json.load(f)
    except (OSError, ValueError):
        continue  # a program whose benchmarks the filter left out
    if merged is None:
        merged = d
    else:
        merged["benchmarks"].extend(d["benchmarks"])
with open(out, "w") as f:
    json.dump(merged or {"benchmarks": []}, f, indent=2)
PY
echo "JSON: $build/bench.json"
exit "$failed"
