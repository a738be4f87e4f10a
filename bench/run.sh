#!/bin/sh
# Builds the benchmarks in Release and runs them all: Google Benchmark's
# console table on the screen, every program's JSON merged into
# build-bench/bench.json.
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEVARE_BUILD_TESTS=OFF -DVEVARE_BUILD_BENCH=ON >/dev/null
cmake --build build-bench --parallel 4
outs=""
for prog in build-bench/bench/bench_*; do
    [ -f "$prog" ] && [ -x "$prog" ] || continue
    name=$(basename "$prog")
    "$prog" --benchmark_out="build-bench/$name.json" --benchmark_out_format=json "$@"
    outs="$outs build-bench/$name.json"
done
python3 - $outs <<'PY'
import json, sys
merged = None
for path in sys.argv[1:]:
    with open(path) as f:
        data = json.load(f)
    if merged is None:
        merged = data
    else:
        merged["benchmarks"].extend(data["benchmarks"])
with open("build-bench/bench.json", "w") as f:
    json.dump(merged or {"benchmarks": []}, f, indent=1)
PY
