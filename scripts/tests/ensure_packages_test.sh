#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# ./play on a system that is not Debian (no dpkg-query, no apt-get) installs nothing, says what
# the build needs, and goes on to the build: here a copy of ./play with a stand-in cmake, and
# no display, so that it stops after the build.
#   scripts/tests/ensure_packages_test.sh
source "$(dirname "${BASH_SOURCE[0]}")/shelltest.sh"

mkdir -p "$scratch/tree/scripts" "$scratch/bin"
cp "$top/play" "$scratch/tree/"
cp "$top/scripts/common.sh" "$scratch/tree/scripts/"
# Only what the scripts use besides package tools; no dpkg-query, apt-get, dpkg or sudo.
for tool in bash env dirname cat grep sed id; do
    ln -s "$(command -v "$tool")" "$scratch/bin/$tool"
done
cat >"$scratch/bin/cmake" <<STUB
#!$(command -v bash)
echo "cmake \$*" >>"$scratch/cmake.calls"
STUB
chmod +x "$scratch/bin/cmake"

output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$scratch/bin" \
    "$scratch/tree/play" 2>&1)
status=$?
echo "$output"
[ $status -eq 1 ] || fail "./play ended with $status, not 1 (built, no display)"
grep -q "nothing is installed" <<<"$output" || fail "it does not say that nothing is installed"
for package in cmake qt6-base-dev ninja-build; do
    grep -qx "    $package" <<<"$output" || fail "it does not name $package"
done
grep -q -e "Installing:" -e "Need root" -e "No such file" -e "not found" <<<"$output" && fail "it tried to install"
calls=$(cat "$scratch/cmake.calls" 2>/dev/null)
[ "$calls" = $'cmake --preset default\ncmake --build --preset default' ] ||
    fail "the build: '$calls'"
finish
