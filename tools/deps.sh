#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs; does nothing when they are all there.
set -euo pipefail

PACKAGES=(
    cmake ninja-build g++ lld ccache pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-httpserver-dev qt6-websockets-dev qt6-webengine-dev qt6-pdf-dev
    libicu-dev libsqlite3-dev sqlite3 libqrencode-dev libzbar-dev qtkeychain-qt6-dev libjpeg62-turbo-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    fonts-noto-cjk xvfb xauth xdotool libgl1-mesa-dri tzdata
)

missing=()
for package in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
echo "Installing: ${missing[*]}"
$SUDO apt-get update -q
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
