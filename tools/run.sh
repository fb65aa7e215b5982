#!/usr/bin/env bash
# Builds the app and the local API server, starts the server with its sample data and runs the app
# against it: a window when a display exists, otherwise the first screens rendered to PNG files.
# HALVIO_PORT picks the server's port (8931); JOBS the build's parallel jobs (all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh

build=build/app
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHALVIO_TESTS=OFF
cmake --build "$build" -j "${JOBS:-$(nproc)}"

port=${HALVIO_PORT:-8931}
server="$build/server/halvio-server"
app="$build/app/halvio"

if [ ! -x "$app" ]; then
    echo "The app program is not built yet: starting only the local API server on http://127.0.0.1:$port"
    exec "$server" --port "$port" --state "$build/server-state.sqlite"
fi

# The key pairs the server issues outlive it, so the app's stored pair still signs after a restart, and
# so does what the resident changed (orders, addresses, repairs, …): delete the state file to start over.
"$server" --port "$port" --keys "$build/issued-keys.json" --state "$build/server-state.sqlite" &
server_pid=$!
trap 'kill $server_pid 2>/dev/null || true' EXIT

# The app asks the server for its clock as it starts: wait until the server accepts connections.
for _ in $(seq 1 100); do
    if ! kill -0 "$server_pid" 2>/dev/null; then
        echo "The local API server did not start" >&2
        exit 1
    fi
    if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
        break
    fi
    sleep 0.1
done

echo "Log in with the sample account: mobile number 13800138000 and any password but 000000 (until its password is set or reset)."
# The device stand-ins answer with the sample address book and picture; the camera looks at nothing
# until the resident picks one of the sample code pictures from the list it shows with each scanner.
"$app" --server "http://127.0.0.1:$port" --contacts server/sample/device/contacts.vcf \
    --picker-image "$build/server/sample-pictures/picker_photo.jpg" \
    --camera-folder "$build/server/code-pictures" "$@"
