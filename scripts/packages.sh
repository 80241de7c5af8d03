# What a build of the program needs on Debian 12; a user without sudo can ask for exactly these.
ZAFFERINA_BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-svg-dev qt6-multimedia-dev
                          qt6-image-formats-plugins qt6-translations-l10n libgl-dev
                          fonts-liberation2 fonts-dejavu-core)

# Installs the Debian packages given to need_packages that are missing: as root directly,
# otherwise through sudo; without sudo it names the command to hand to an administrator.
need_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo=(sudo)
        else
            echo "These Debian packages are missing and installing them needs root:" >&2
            echo "    apt-get install ${missing[*]}" >&2
            echo "Ask your administrator to run that command, then run this script again." >&2
            exit 1
        fi
    fi
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
}
