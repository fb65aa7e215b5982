#!/usr/bin/env bash
# Renders the app's screens with two test builds and compares them pixel by pixel: the screenshot tour of
# the halvio program on both screen heights and system versions 6.1 and 7.0, and every screen the tests
# save (each area's `*screens` folder and the views gallery at the top of the build folder). Each build
# folder must hold a finished test build (HALVIO_TESTS=ON); the whole test suite runs in each, after the
# screens of an earlier run are cleared. Every PNG of the same name is compared with ImageMagick's
# `compare -metric AE`; the script lists each file with the number of differing pixels and fails when any
# differs or is missing.
#
#     tools/compare-screens.sh BEFORE_BUILD AFTER_BUILD [OUT]
#
# OUT (default build/screen-compare) receives before/ and after/ with every rendered PNG.
set -euo pipefail

before=$(realpath "$1")
after=$(realpath "$2")
out=$(realpath -m "${3:-build/screen-compare}")
port=${HALVIO_PORT:-8941}

render() {
    local build=$1 dest=$2
    rm -rf "$dest"
    mkdir -p "$dest"
    shots() { find "$build" -mindepth 1 -maxdepth 1 -type d \( -name '*screens' -o -name views-gallery \) "$@"; }
    shots -exec rm -rf {} +
    (cd "$build" && ctest -j 3 --timeout 300 --output-on-failure >"$dest/ctest.log" 2>&1) ||
        echo "tests failed in $build (see $dest/ctest.log)" >&2
    shots -exec cp -r {} "$dest/" \;

    local keys
    keys=$(mktemp -d)
    "$build/server/halvio-server" --port "$port" --keys "$keys/keys.json" >"$dest/server.log" 2>&1 &
    local server=$!
    for _ in $(seq 1 100); do
        (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
        sleep 0.1
    done
    for height in 480 568; do
        for version in 6.1 7.0; do
            "$build/app/halvio" --server "http://127.0.0.1:$port" --screen-height "$height" \
                --system-version "$version" --screenshots="$dest/tour-$height-$version" >/dev/null ||
                echo "tour $height $version failed in $build" >&2
        done
    done
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    rm -rf "$keys"
}

render "$before" "$out/before"
render "$after" "$out/after"

status=0
count=0
same=0
while IFS= read -r -d '' shot; do
    name=${shot#"$out/before/"}
    count=$((count + 1))
    if [ ! -f "$out/after/$name" ]; then
        echo "missing after: $name"
        status=1
        continue
    fi
    pixels=$(compare -metric AE "$shot" "$out/after/$name" null: 2>&1 || true)
    echo "$pixels $name"
    if [ "$pixels" = "0" ]; then
        same=$((same + 1))
    else
        status=1
    fi
done < <(find "$out/before" -name '*.png' -print0 | sort -z)
while IFS= read -r -d '' shot; do
    name=${shot#"$out/after/"}
    if [ ! -f "$out/before/$name" ]; then
        echo "missing before: $name"
        status=1
    fi
done < <(find "$out/after" -name '*.png' -print0 | sort -z)
echo "$count screens compared, $same identical"
exit $status
