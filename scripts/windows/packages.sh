#!/usr/bin/env bash
# Installs the Debian packages the Windows build needs (with sudo when not root), skipping what is
# installed, and makes Debian's own sources reachable by `apt-get source`. apt-get runs under
# `flock /tmp/apt.lock` so that builds sharing this machine do not collide in apt.
set -euo pipefail

packages=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools
    wine64 nsis xvfb xauth imagemagick xdotool xclip fonts-wqy-zenhei
    cmake ninja-build make gcc pkg-config perl tcl dpkg-dev xz-utils time
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
    libssl-dev libsqlcipher-dev sqlcipher googletest libbenchmark-dev
    librsvg2-bin python3 poppler-utils
    # The Linux build that the Windows build is compared with
    g++ pkg-config libgtest-dev libgmock-dev
)
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
apt_get() { "${sudo[@]}" flock /tmp/apt.lock env DEBIAN_FRONTEND=noninteractive apt-get "$@"; }

has_source_entry() {
    grep -qsE '^[[:space:]]*deb-src[[:space:]]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list ||
        grep -qsE '^Types:.*\bdeb-src\b' /etc/apt/sources.list.d/*.sources
}

# The source entries mirror the binary ones (same archives, suites and components), so that
# `apt-get source` finds exactly the versions installed here.
add_source_entry() {
    local binary
    binary=$(ls /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
    if [ -n "$binary" ]; then
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             /(^|\n)Types:[^\n]*deb/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$binary" |
            "${sudo[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
    else
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list |
            "${sudo[@]}" tee /etc/apt/sources.list.d/debian-src.list >/dev/null
    fi
    echo "windows: added Debian's source archive to apt"
}

update_needed=0
if ! has_source_entry; then
    add_source_entry
    update_needed=1
fi
missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -gt 0 ] || [ "$update_needed" -eq 1 ]; then
    apt_get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
    echo "windows: installing ${missing[*]}"
    apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi
