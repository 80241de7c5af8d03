#!/usr/bin/env bash
# Builds the Debian package build/zafferina_<version>_<arch>.deb (installed under /usr) and,
# where lintian is present, checks it. Install it with: sudo apt install ./build/zafferina_*.deb
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/setup.sh"
cd "$root/build"
rm -f zafferina_*.deb
cpack -G DEB
deb=$(ls zafferina_*.deb)
if command -v lintian >/dev/null 2>&1; then
    lintian --fail-on error "$deb"
else
    echo "lintian is not installed (apt-get install lintian): package not checked."
fi
echo "Package: $root/build/$deb"
