#!/usr/bin/env bash
# Checks the portable program folder that the build makes, the portable and the desktop
# installs, and that neither a rebuild nor a live install puts the initial password back over
# a changed one, while a staged install always carries it.
set -euo pipefail
build=$1
folder=$2
fail() { echo "FAIL: $*"; exit 1; }
unset ZAFFERINA_FOLDER # a data folder chosen by the developer's shell is not the one tested
store_of() { grep -q '^Valore=648BABDBF262B8796EA4DDC2586C' "$1" || fail "initial password not in $1"; }

for f in zafferina zafferina-tool unins000.dll Guida.pdf; do
    [ -e "$folder/$f" ] || fail "$f missing from $folder"
done
store_of "$folder/unins000.dll"

work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
portable() { cmake --install "$build" --component portable --prefix "$work/Zafferina" >/dev/null; }

# A fresh portable install brings the whole folder with the initial password.
portable
for f in zafferina zafferina-tool unins000.dll Guida.pdf LICENSE; do
    [ -e "$work/Zafferina/$f" ] || fail "portable install left out $f"
done
cmp -s "$work/Zafferina/unins000.dll" "$folder/unins000.dll" || fail "installed store differs"

# A changed password survives a second live install and the build's own copy step.
printf '[Accesso]\r\nValore=0102\r\n' > "$work/Zafferina/unins000.dll"
portable
grep -q 'Valore=0102' "$work/Zafferina/unins000.dll" || fail "install overwrote a changed password"
cmake -DSRC="$folder/unins000.dll" -DDST="$work/Zafferina/unins000.dll" \
      -P "$(dirname "$0")/../cmake/CopyIfAbsent.cmake"
grep -q 'Valore=0102' "$work/Zafferina/unins000.dll" || fail "build step overwrote a changed password"

# A staged portable install is a fresh tree, even where a changed store lives at that prefix.
DESTDIR="$work/stage" cmake --install "$build" --component portable --prefix "$work/Zafferina" >/dev/null
store_of "$work/stage$work/Zafferina/unins000.dll"

# The installed tool works on the folder it lives in.
"$work/Zafferina/zafferina-tool" dump recipes >/dev/null || fail "installed tool does not run"

# The desktop install: a fresh DESTDIR holds every file of the layout and the initial store.
DESTDIR="$work/desk" cmake --install "$build" --prefix /usr >/dev/null
usr="$work/desk/usr"
id=$(basename "$usr"/share/applications/*.desktop .desktop)
for f in bin/zafferina bin/zafferina-tool share/zafferina/unins000.dll \
         "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
         "share/icons/hicolor/scalable/apps/$id.svg" "share/icons/hicolor/48x48/apps/$id.png" \
         share/man/man1/zafferina.1.gz share/man/man1/zafferina-tool.1.gz \
         share/doc/zafferina/Guida.pdf share/doc/zafferina/copyright share/doc/zafferina/LICENSE; do
    [ -e "$usr/$f" ] || fail "desktop install left out $f"
done
store_of "$usr/share/zafferina/unins000.dll"
# The desktop's own validators, where the machine has them.
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$usr/share/applications/$id.desktop" || fail "desktop entry not valid"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" >/dev/null ||
        fail "AppStream metadata not valid"
fi
[ -e "$usr/unins000.dll" ] && fail "desktop install put a store at the top of the prefix"
"$usr/bin/zafferina-tool" --version | grep -q '^zafferina-tool [0-9]' || fail "no --version"
"$usr/bin/zafferina" --version | grep -q '^Zafferina [0-9]' || fail "program has no --version"

# An installed copy the user cannot write to keeps its data in the user's data folder, made
# with the initial password on first start; the tool finds the same folder.
chmod -R a-w "$usr"
XDG_DATA_HOME="$work/home-data" "$usr/bin/zafferina-tool" check >/dev/null 2>&1 || true
store_of "$work/home-data/Zafferina/unins000.dll"
echo "portable folder and installs sound"
