# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by ./play and ./check: installs the Debian packages that are missing, then builds.
# shellcheck shell=bash

set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$top/scripts/sourcefiles.sh"

# Qt's private headers too, and libxcb: on X11 a second start hands the focus over with the X
# server's time, which only Qt's native interface gives, and ends its launcher's busy cursor.
build_packages=(
    cmake ninja-build g++
    qt6-base-dev qt6-base-private-dev libxcb1-dev librsvg2-bin imagemagick icoutils
    fonts-liberation2 fonts-dejavu-core qt6-translations-l10n qt6-wayland
)

# What the tests and checks need beyond the build.
test_packages=(
    libgtest-dev clang-format clang-tidy
    desktop-file-utils appstream dpkg-dev file groff-base
    reuse lintian rpm rpmlint cpio
    xvfb weston dbus-daemon dbus-bin at-spi2-core
    git diffoscope-minimal osslsigncode openssl unzip xdotool debootstrap x11-utils python3
)

# What the Windows programs need: the cross compilers, Wine to run their tests (the 32-bit one
# under Wine's 32-bit loader), and the tools that make and read Windows Installer packages.
windows_packages=(
    g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine64 wine32:i386 fonts-wine
    wixl msitools
)

# Installs every named package that is not installed yet; does nothing when all are there.
# Packages are installed only on Debian: elsewhere (no dpkg-query or no apt-get) it lists what
# the build needs, under Debian's names, and goes on.
ensure_packages() {
    local missing=() pkg
    if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
        echo "Not a Debian system (no dpkg-query or apt-get): nothing is installed. Under Debian's names, this needs:"
        printf '    %s\n' "$@"
        return 0
    fi
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q '^install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    # Packages of another architecture (Wine's 32-bit part) need it known to dpkg first.
    local arch
    for arch in $(printf '%s\n' "${missing[@]}" | sed -n 's/^[^:]*:\(.*\)$/\1/p' | sort -u); do
        if [ "$arch" != "$(dpkg --print-architecture)" ] &&
            ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
            "${sudo[@]}" dpkg --add-architecture "$arch"
        fi
    done
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
}

# Configures and builds the given preset.
build_preset() {
    local preset=$1
    cd "$top"
    cmake --preset "$preset"
    cmake --build --preset "$preset"
}
