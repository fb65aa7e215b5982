#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan and UBSan) in build/fuzz and runs each for SECONDS
# (default 600), at most two at a time, then prints each target's executions, time and crashes.
#
#   bash tools/fuzz.sh [SECONDS] [TARGET...]      targets: reply envelope push settings diskcache config scan
#
# Each target starts from its seeds in fuzz/corpus/<target> and keeps what it learns in
# build/fuzz/corpus/<target>; a crashing input is saved in build/fuzz/crashes/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(reply envelope push settings diskcache config scan)
parallel=${FUZZ_JOBS:-2}

bash tools/deps.sh
missing=()
for package in clang libclang-rt-14-dev; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO=sudo
    $SUDO apt-get update -q
    $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
fi

build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHALVIO_TESTS=OFF -DHALVIO_FUZZ=ON \
    >/dev/null
cmake --build "$build" -j "${BUILD_JOBS:-4}" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen

run() {
    local target=$1
    local corpus=$build/corpus/$target crashes=$build/crashes/$target work=$build/work/$target
    rm -rf "$work"
    mkdir -p "$corpus" "$crashes" "$work"
    cp -n fuzz/corpus/"$target"/* "$corpus"/ 2>/dev/null || true
    # The target's files live in a temporary folder of its own, removed when it is done.
    TMPDIR=$PWD/$work "$build/fuzz/fuzz_$target" "$corpus" -max_total_time="$seconds" -timeout=20 \
        -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$crashes/" >"$build/fuzz-$target.log" 2>&1 || true
    rm -rf "$work"
}

for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do
        wait -n
    done
    echo "fuzzing $target for ${seconds}s"
    run "$target" &
done
wait

printf '\n%-10s %14s %8s %8s\n' target executions seconds crashes
status=0
for target in "${targets[@]}"; do
    log=$build/fuzz-$target.log
    executions=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
    time=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | grep -o 'in [0-9]*' | grep -o '[0-9]*' || echo '?')
    crashes=$(find "$build/crashes/$target" -type f | wc -l)
    printf '%-10s %14s %8s %8s\n' "$target" "${executions:-?}" "${time:-?}" "$crashes"
    if [ "$crashes" -gt 0 ]; then
        status=1
        find "$build/crashes/$target" -type f | sed 's/^/    /'
    fi
done
exit $status
