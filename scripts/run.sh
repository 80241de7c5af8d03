#!/usr/bin/env bash
# Builds the program and starts it from its portable folder build/Zafferina/.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/setup.sh"
exec "$root/build/Zafferina/zafferina"
