#!/usr/bin/env bash
# Runs the whole test suite several times on a deliberately busy machine, to find tests that depend on
# timing: more parallel test jobs than cores, with CPU burners running beside them. Prints every test
# that failed in any round, with its output from that round, and fails when any did.
#
#   bash tools/stress-tests.sh [ROUNDS]        (default 5)
#
# Environment: JOBS (parallel tests, default twice the cores), BURNERS (busy processes beside them,
# default the cores), BUILD_JOBS (default the cores), TESTS (a ctest -R pattern, default every test),
# BUILD (the test build folder, default build/test; built first unless NO_BUILD=1). The burners stop by
# themselves after BURN_SECONDS (default 3 hours) even if this script is killed.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-5}
cores=$(nproc)
jobs=${JOBS:-$((cores * 2))}
burners=${BURNERS:-$cores}
burn_seconds=${BURN_SECONDS:-10800}
build=${BUILD:-build/test}

if [ "${NO_BUILD:-0}" != 1 ]; then
    bash tools/deps.sh
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHALVIO_TESTS=ON >/dev/null
    cmake --build "$build" -j "${BUILD_JOBS:-$cores}"
fi

logs=$(mktemp -d "${TMPDIR:-/tmp}/stress-tests.XXXXXX")
burner_pids=()
stop_burners() {
    for pid in "${burner_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    burner_pids=()
}
trap stop_burners EXIT
for _ in $(seq 1 "$burners"); do
    timeout "$burn_seconds" sh -c 'while :; do :; done' &
    burner_pids+=($!)
done
echo "stress-tests: $rounds rounds, $jobs parallel tests, $burners burners on $cores cores; logs in $logs"

filter=()
[ -n "${TESTS:-}" ] && filter=(-R "$TESTS")
for round in $(seq 1 "$rounds"); do
    start=$(date +%s)
    # ctest leaves the list of an earlier run's failures in place when none fails.
    rm -f "$build/Testing/Temporary/LastTestsFailed.log"
    # ctest's own exit status says only that something failed; the failed list below says what.
    (cd "$build" && ctest -j "$jobs" --timeout 300 "${filter[@]}" >"$logs/round-$round.txt" 2>&1) || true
    cp "$build/Testing/Temporary/LastTest.log" "$logs/round-$round.log"
    failed="$build/Testing/Temporary/LastTestsFailed.log"
    if [ -s "$failed" ]; then
        # Lines are "number:name".
        cut -d: -f2- "$failed" >"$logs/round-$round.failed"
    else
        : >"$logs/round-$round.failed"
    fi
    summary=$(grep -E "tests passed|No tests were found" "$logs/round-$round.txt" | tail -1 || true)
    echo "round $round: $(wc -l <"$logs/round-$round.failed") failed; $summary ($(($(date +%s) - start)) s)"
done
stop_burners

status=0
for round in $(seq 1 "$rounds"); do
    while IFS= read -r name; do
        status=1
        echo
        echo "=== round $round: $name"
        # The test's block of ctest's log: from its "Test: name" line to its end time.
        awk -v name="$name" '
            $0 ~ /^[0-9]+\/[0-9]+ Test: / { sub(/^[0-9]+\/[0-9]+ Test: /, ""); inside = ($0 == name) }
            inside { print }
            inside && $0 ~ /end time:/ { inside = 0 }
        ' "$logs/round-$round.log"
    done <"$logs/round-$round.failed"
done
echo
if [ $status = 0 ]; then
    echo "stress-tests: no test failed in $rounds rounds"
else
    echo "stress-tests: failed tests (round: name):"
    for round in $(seq 1 "$rounds"); do
        sed "s/^/  $round: /" "$logs/round-$round.failed"
    done
fi
exit $status
