#!/usr/bin/env bash
# Writes app/program/start-order.txt: the program's own functions that a cold start runs up to its first
# frame (coldstart_app of the release benchmark build, under callgrind), one mangled name a line. The
# release link puts them side by side (halvio_start_order in cmake/Halvio.cmake), so a start maps a few
# hundred KiB of the program's code rather than nearly all of it. Run it again when the start changes
# much; a stale list only costs memory.
#
#   bash tools/start-order.sh            (builds build/bench first unless NO_BUILD=1)
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/bench
if [ "${NO_BUILD:-0}" != 1 ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHALVIO_TESTS=OFF -DHALVIO_BENCHMARKS=ON >/dev/null
    cmake --build "$build" -j "$(nproc)" --target coldstart_app
fi
program=$build/bench/coldstart/coldstart_app
profile=$(mktemp "${TMPDIR:-/tmp}/start-order.XXXXXX")
trap 'rm -f "$profile"' EXIT
QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --demangle=no --callgrind-out-file="$profile" "$program" \
    >/dev/null 2>&1

# The functions callgrind saw run inside the program itself, kept when the program defines them.
python3 - "$profile" "$program" app/program/start-order.txt <<'EOF'
import re, subprocess, sys

profile, program, out = sys.argv[1:4]
objects, functions, ran, current = {}, {}, set(), None
for line in open(profile):
    match = re.match(r'^(c?ob|c?fn)=\((\d+)\)(?: (.*))?$', line.rstrip('\n'))
    if not match:
        continue
    kind, number, name = match.groups()
    names = objects if kind.endswith('ob') else functions
    if name:
        names[number] = name
    if kind == 'ob':
        current = objects.get(number, '')
    elif kind == 'fn' and current.endswith('/' + program.split('/')[-1]):
        ran.add(functions[number])
defined = set()
for line in subprocess.run(['nm', '--defined-only', program], capture_output=True, text=True).stdout.splitlines():
    parts = line.split()
    if len(parts) == 3 and parts[1] in 'tTwW':
        defined.add(parts[2])
kept = sorted(ran & defined)
with open(out, 'w') as file:
    file.write(''.join(name + '\n' for name in kept))
print(f'{out}: {len(kept)} functions')
EOF
