#!/usr/bin/env bash
# Builds in release mode and runs every benchmark, printing the figures.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh

build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHALVIO_TESTS=OFF -DHALVIO_BENCHMARKS=ON
cmake --build "$build" -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
status=0
for bench in "$build"/bench/*/bench_*; do
    [ -x "$bench" ] || continue
    echo "== $(basename "$bench")"
    "$bench" --benchmark_counters_tabular=true || status=1
done
exit $status
