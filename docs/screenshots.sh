#!/usr/bin/env bash
# Renders docs/screenshots/*.png (launcher, recipe card, printed menu) from the real windows
# under the offscreen platform. Run after a build: bash docs/screenshots.sh
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cmake --build "$root/build" --target zafferina-screenshots
mkdir -p "$root/docs/screenshots"
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" \
    "$root/build/docs/zafferina-screenshots" "$root/docs/screenshots"
ls -l "$root/docs/screenshots"
