#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the programs and the package need (with
# sudo when not root), skipping what is installed.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config clang-format
    qt6-base-dev qt6-translations-l10n libqt6svg6 libsqlcipher-dev sqlcipher libssl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    python3-xlrd python3-xlwt libreoffice-calc-nogui poppler-utils
    fonts-wqy-zenhei xvfb xauth x11-utils libxcb1-dev
    dpkg-dev lintian librsvg2-bin file desktop-file-utils shared-mime-info
)
missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "setup: installing ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
fi
