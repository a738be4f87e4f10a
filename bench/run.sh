#!/bin/sh
# Builds the benchmarks in Release into build-bench, runs them all, prints
# Google Benchmark's console table and writes the results as JSON to
# build-bench/bench.json. Extra arguments go to every benchmark program
# (e.g. --benchmark_filter=CompanyOpening). VEVARE_BENCH_YEAR names a folder
# that keeps the generated year between runs; VEVARE_BENCH_WRITERS_SECONDS
# shortens the five workstations' run of bench_fivewriters (60 s).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVEVARE_BUILD_TESTS=OFF -DVEVARE_BUILD_BENCH=ON >/dev/null
if ! cmake --build "$build" --parallel "${BENCH_JOBS:-4}" >"$build/build.log" 2>&1; then
    cat "$build/build.log"
    exit 1
fi
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
parts=""
for program in "$build"/bench/bench_*; do
    [ -f "$program" ] && [ -x "$program" ] || continue
    name=$(basename "$program")
    echo "== $name"
    "$program" --benchmark_out="$build/$name.json" --benchmark_out_format=json "$@"
    parts="$parts $build/$name.json"
done
# One JSON file: the context of the first program, the benchmarks of all.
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
