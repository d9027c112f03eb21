#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# ./play on a system that is not Debian installs nothing, says what the build needs, and goes on
# to the build: where neither dpkg-query nor apt-get is there, and where only one of them is (a
# half-Debian system, such as a distribution that carries dpkg for its own tools). Each time a
# copy of ./play with a stand-in cmake, and no display, so that it stops after the build; the
# package tool that is there is a stand-in too, which says nothing is installed and notes any
# call that would install.
#   scripts/tests/ensure_packages_test.sh
source "$(dirname "${BASH_SOURCE[0]}")/shelltest.sh"

mkdir -p "$scratch/tree/scripts"
cp "$top/play" "$scratch/tree/"
cp "$top/scripts/common.sh" "$top/scripts/sourcefiles.sh" "$scratch/tree/scripts/"

# stub NAME DIR BODY: a stand-in program that notes its call, then runs BODY.
stub() {
    cat >"$2/$1" <<STUB
#!$(command -v bash)
echo "$1 \$*" >>"$scratch/calls"
$3
STUB
    chmod +x "$2/$1"
}

# The package tools each case has; the others are missing.
declare -A cases=([neither]="" [dpkg-query]="dpkg-query" [apt-get]="apt-get")
for case in "${!cases[@]}"; do
    bin=$scratch/bin-$case
    mkdir "$bin"
    # Only what the scripts use besides package tools; no dpkg, sudo or the missing tool.
    for tool in bash env dirname cat grep sed id; do
        ln -s "$(command -v "$tool")" "$bin/$tool"
    done
    stub cmake "$bin" ""
    for tool in ${cases[$case]}; do
        # As dpkg-query says of a package that is not installed; apt-get would install.
        stub "$tool" "$bin" 'exit 1'
    done
    rm -f "$scratch/calls"
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$bin" \
        "$scratch/tree/play" 2>&1)
    status=$?
    echo "--- with $case: $output"
    [ $status -eq 1 ] || fail "$case: ./play ended with $status, not 1 (built, no display)"
    grep -q "nothing is installed" <<<"$output" || fail "$case: it does not say that nothing is installed"
    for package in cmake qt6-base-dev ninja-build; do
        grep -qx "    $package" <<<"$output" || fail "$case: it does not name $package"
    done
    grep -q -e "Installing:" -e "Need root" -e "No such file" -e "not found" <<<"$output" &&
        fail "$case: it tried to install"
    calls=$(cat "$scratch/calls" 2>/dev/null)
    [ "$calls" = $'cmake --preset play\ncmake --build --preset play' ] ||
        fail "$case: the calls were '$calls', not the play build's alone"
done
finish
