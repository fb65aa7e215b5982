#!/usr/bin/env bash
# Builds the app and the local API server, starts the server with its sample data and runs the app
# against it: a window when a display exists, otherwise the first screens rendered to PNG files.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh

build=build/app
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHALVIO_TESTS=OFF
cmake --build "$build" -j "$(nproc)"

port=${HALVIO_PORT:-8931}
server="$build/server/halvio-server"
app="$build/app/halvio"

if [ ! -x "$app" ]; then
    echo "The app program is not built yet: starting only the local API server on http://127.0.0.1:$port"
    exec "$server" --port "$port"
fi

"$server" --port "$port" &
server_pid=$!
trap 'kill $server_pid 2>/dev/null || true' EXIT
"$app" --server "http://127.0.0.1:$port" "$@"
