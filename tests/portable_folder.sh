#!/usr/bin/env bash
# Checks the portable program folder that the build makes, and that neither a rebuild nor an
# install puts the initial password back over a changed one.
set -euo pipefail
build=$1
folder=$2
fail() { echo "FAIL: $*"; exit 1; }

for f in zafferina zafferina-tool unins000.dll Guida.pdf; do
    [ -e "$folder/$f" ] || fail "$f missing from $folder"
done
grep -q '^Valore=648BABDBF262B8796EA4DDC2586C' "$folder/unins000.dll" || fail "initial password not stored"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A fresh install brings the whole folder with the initial password.
cmake --install "$build" --prefix "$work/Zafferina" >/dev/null
for f in zafferina zafferina-tool unins000.dll Guida.pdf; do
    [ -e "$work/Zafferina/$f" ] || fail "install left out $f"
done
cmp -s "$work/Zafferina/unins000.dll" "$folder/unins000.dll" || fail "installed store differs"

# A changed password survives a second install and the build's own copy step.
printf '[Accesso]\r\nValore=0102\r\n' > "$work/Zafferina/unins000.dll"
cmake --install "$build" --prefix "$work/Zafferina" >/dev/null
grep -q 'Valore=0102' "$work/Zafferina/unins000.dll" || fail "install overwrote a changed password"
cmake -DSRC="$folder/unins000.dll" -DDST="$work/Zafferina/unins000.dll" \
      -P "$(dirname "$0")/../cmake/CopyIfAbsent.cmake"
grep -q 'Valore=0102' "$work/Zafferina/unins000.dll" || fail "build step overwrote a changed password"

# The installed tool works on the folder it lives in.
"$work/Zafferina/zafferina-tool" dump recipes >/dev/null || fail "installed tool does not run"
echo "portable folder sound"
