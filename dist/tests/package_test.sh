#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the .deb from a finished build, unpacks it into a scratch root and checks what a
# desktop needs is in its place, and that the package depends on what the program loads.
set -euo pipefail
build=$1
app_id=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" ||
    { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/out/*.deb)
echo "package: $(basename "$deb")"
dpkg-deb -x "$deb" "$scratch/root"

status=0
for file in usr/bin/smekalon \
    "usr/share/applications/$app_id.desktop" \
    "usr/share/metainfo/$app_id.metainfo.xml" \
    "usr/share/icons/hicolor/scalable/apps/$app_id.svg"; do
    if [ -e "$scratch/root/$file" ]; then
        echo "ok: /$file"
    else
        echo "missing: /$file"
        status=1
    fi
done
[ -x "$scratch/root/usr/bin/smekalon" ] || { echo "not executable: /usr/bin/smekalon"; status=1; }

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# The libraries it links, the platform plugin it loads, and its font.
for dependency in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-liberation2 libc6; do
    grep -q -E "(^|[ ,|])$dependency( |,|$)" <<<"$depends" || { echo "no dependency on $dependency"; status=1; }
done
exit $status
