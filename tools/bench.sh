#!/usr/bin/env bash
# Builds in release mode and runs every benchmark, printing the figures. Fails when a benchmark program
# fails or reports an error.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh

build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHALVIO_TESTS=OFF -DHALVIO_BENCHMARKS=ON
cmake --build "$build" -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
status=0
for bench in "$build"/bench/*/bench_*; do
    # Only the programs: the build keeps folders of generated sources beside them.
    [ -f "$bench" ] && [ -x "$bench" ] || continue
    name=$(basename "$bench")
    echo "== $name"
    output=$(mktemp)
    if ! "$bench" --benchmark_counters_tabular=true | tee "$output"; then
        echo "bench.sh: $name failed" >&2
        status=1
    elif grep -q "ERROR OCCURRED" "$output"; then
        echo "bench.sh: $name reported an error" >&2
        status=1
    fi
    rm -f "$output"
done
exit $status
