#!/usr/bin/env bash
# Installs what the build needs on Debian 12 (only what is missing), then configures and
# builds everything in build/. Sourced by run.sh and test.sh.
set -euo pipefail

# The packages the build needs; a user without sudo can ask for exactly these.
packages=(cmake ninja-build g++ qt6-base-dev qt6-svg-dev qt6-multimedia-dev
          qt6-image-formats-plugins qt6-translations-l10n libgl-dev fonts-liberation2
          fonts-dejavu-core)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    if [ "$(id -u)" -eq 0 ]; then
        sudo=()
    elif command -v sudo >/dev/null 2>&1; then
        sudo=(sudo)
    else
        echo "These Debian packages are missing and installing them needs root:" >&2
        echo "    apt-get install ${missing[*]}" >&2
        echo "Ask your administrator to run that command, then run this script again." >&2
        exit 1
    fi
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" -j"$(nproc)"
