#!/usr/bin/env bash
# Installs the Debian packages the project needs that are not yet installed.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config lld clang-format
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
    libsqlite3-dev sqlite3 nlohmann-json3-dev libssl-dev
    libzip-dev zlib1g-dev libpugixml-dev
    libgtest-dev libgmock-dev libbenchmark-dev libxlsxwriter-dev python3-openpyxl libexpat1-dev
    poppler-utils gnumeric
    fonts-noto-core fonts-noto-color-emoji fonts-material-design-icons-iconfont xvfb xauth
    g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 wine64 wine
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi
echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
