#!/usr/bin/env bash
# Keeps the layers honest: a file includes only from its own layer and the ones below it, the
# core includes no header of the Qt modules that draw windows, print, render SVG or film, and
# the core library links only Qt Core, Qt Gui and the system's threads.
# Usage: check_layers.sh SOURCE_DIR QT_HEADERS_DIR CORE_LINKS_FILE
set -uo pipefail
src="$1/src"
qt_headers="$2"
core_links="$3"
failures=0

fail() {
    echo "LAYER: $*"
    failures=$((failures + 1))
}

# What each folder under src/ may include, itself first.
declare -A may_use=(
    [core]="core"
    [reports]="reports core"
    [platform]="platform reports core"
    [gui]="gui platform reports core"
    [testing]="testing platform reports core"
    [app]="app gui platform reports core"
    [tool]="tool reports core"
    [guidepdf]="guidepdf reports core"
)

for dir in "$src"/*/; do
    layer=$(basename "$dir")
    [ -n "${may_use[$layer]+x}" ] || fail "src/$layer is not a known layer; add it to this check"
done

for layer in "${!may_use[@]}"; do
    [ -d "$src/$layer" ] || continue
    while IFS= read -r -d '' file; do
        while IFS= read -r line; do
            included=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/' <<<"$line")
            top=${included%%/*}
            allowed=0
            for used in ${may_use[$layer]}; do
                [ "$top" = "$used" ] && allowed=1
            done
            # A generated moc file beside its source is the file's own.
            [[ "$included" == *.moc || "$included" == moc_* ]] && allowed=1
            [ $allowed -eq 1 ] || fail "${file#"$1"/}: includes \"$included\" from outside its layer (may use: ${may_use[$layer]})"
        done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file")
    done < <(find "$src/$layer" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
done

# Header names of the Qt modules the core must not use.
forbidden_modules=(QtWidgets QtPrintSupport QtSvg QtSvgWidgets QtMultimedia QtMultimediaWidgets
                   QtOpenGL QtOpenGLWidgets QtNetwork QtSql)
declare -A forbidden=()
for module in "${forbidden_modules[@]}"; do
    forbidden[$module]=$module
    [ -d "$qt_headers/$module" ] || continue
    for header in "$qt_headers/$module"/*; do
        name=$(basename "$header")
        # A name that Qt Core or Qt Gui also ship is theirs.
        [ -e "$qt_headers/QtCore/$name" ] || [ -e "$qt_headers/QtGui/$name" ] && continue
        forbidden[$name]=$module
    done
done
[ -d "$qt_headers/QtWidgets" ] || fail "no Qt headers at $qt_headers: the check cannot see the modules"

while IFS= read -r -d '' file; do
    while IFS= read -r line; do
        included=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<([^>]+)>.*/\1/' <<<"$line")
        module=${included%%/*}
        name=${included##*/}
        if [ "$module" != "$included" ] && [ -n "${forbidden[$module]+x}" ]; then
            fail "${file#"$1"/}: core includes <$included>"
        elif [ -n "${forbidden[$name]+x}" ]; then
            fail "${file#"$1"/}: core includes <$included> of ${forbidden[$name]}"
        fi
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*<' "$file")
done < <(find "$src/core" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)

IFS=';' read -r -a links < "$core_links"
for link in "${links[@]}"; do
    case "$link" in
    Qt6::Core | Qt6::Gui | Threads::Threads | "") ;;
    *) fail "zafferina_core links $link; the core links Qt Core, Qt Gui and the system's threads only" ;;
    esac
done

if [ $failures -gt 0 ]; then
    echo "$failures layer problem(s)"
    exit 1
fi
echo "layers: every include and link within its layer"
