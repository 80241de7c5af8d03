#!/usr/bin/env bash
# Builds the program and starts it on a data folder outside build/ (~/Zafferina unless
# ZAFFERINA_FOLDER names another), so that a clean rebuild never deletes a saved card.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/setup.sh"
data=${ZAFFERINA_FOLDER:-$HOME/Zafferina}
if [ ! -e "$data" ]; then
    mkdir -p "$data"
    cp "$root/resources/unins000.dll" "$data/unins000.dll"
    echo "Made the data folder $data with the initial password."
fi
echo "Data folder: $data"
exec "$root/build/Zafferina/zafferina" --folder "$data" "$@"
