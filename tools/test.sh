#!/usr/bin/env bash
# Builds the project with its tests and runs them all. SANITIZE=1 builds with ASan and UBSan; JOBS=N
# limits the parallel jobs (all cores unless given).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh

build=build/test
options=(-DCMAKE_BUILD_TYPE=Debug -DHALVIO_TESTS=ON)
if [ "${SANITIZE:-0}" = 1 ]; then
    build=build/test-sanitize
    options+=(-DHALVIO_SANITIZE=ON)
    export ASAN_OPTIONS=detect_leaks=0
fi
jobs=${JOBS:-$(nproc)}

cmake -S . -B "$build" -G Ninja "${options[@]}"
cmake --build "$build" -j "$jobs"
cd "$build"
# Each test's own limit (halvio_test's TIMEOUT) is the one that holds; its waits end before it.
ctest --output-on-failure -j "$jobs"
