#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# ./play on a desktop starts the program it has just built, the play preset's, with the
# arguments it was given; with no display it starts nothing and ends with status 1. A copy of
# ./play and the real CMakePresets.json, with a small project in place of the quiz's: the real
# cmake configures and builds it where the play preset says, and it leaves there a stand-in
# program that notes how it was started. A stand-in in the default preset's folder too, which
# no case may start. The package tools are stand-ins that say every package is installed.
#   scripts/tests/play_display_test.sh
source "$(dirname "${BASH_SOURCE[0]}")/shelltest.sh"

tree=$(realpath "$scratch")/tree
mkdir -p "$tree/scripts" "$tree/build/default/qt" "$scratch/bin"
cp "$top/play" "$top/CMakePresets.json" "$tree/"
cp "$top/scripts/common.sh" "$top/scripts/sourcefiles.sh" "$tree/scripts/"
started=$scratch/started
standin() { # standin PATH: a program that notes its path and arguments
    printf '#!/bin/sh\necho "$0 $*" >>"%s"\n' "$started" >"$1"
    chmod +x "$1"
}
cat >"$tree/CMakeLists.txt" <<'PROJECT'
cmake_minimum_required(VERSION 3.25)
project(smekalon NONE)
file(WRITE ${CMAKE_BINARY_DIR}/qt/smekalon "#!/bin/sh\necho \"$0 $*\" >>\"$ENV{STARTED}\"\n")
file(CHMOD ${CMAKE_BINARY_DIR}/qt/smekalon PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
PROJECT
standin "$tree/build/default/qt/smekalon"
printf '#!/bin/sh\necho "install ok installed"\n' >"$scratch/bin/dpkg-query"
printf '#!/bin/sh\necho "apt-get $*" >>"%s"\nexit 1\n' "$started" >"$scratch/bin/apt-get"
chmod +x "$scratch/bin/dpkg-query" "$scratch/bin/apt-get"

# Each case: the display variable it sets (none: no display), and the status ./play ends with.
cases=("DISPLAY=:7 0" "WAYLAND_DISPLAY=wayland-7 0" "QT_QPA_PLATFORM=offscreen 0" "none 1")
for case in "${cases[@]}"; do
    read -r display expected <<<"$case"
    rm -f "$started"
    setting=()
    [ "$display" = none ] || setting=("$display")
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM STARTED="$started" \
        PATH="$scratch/bin:$PATH" "${setting[@]}" "$tree/play" -style fusion 2>&1)
    status=$?
    record=$(cat "$started" 2>/dev/null)
    want="$tree/build/play/qt/smekalon -style fusion"
    [ "$display" = none ] && want=""
    if [ "$status" -eq "$expected" ] && [ "$record" = "$want" ]; then
        echo "ok: with $display: status $status, started '$record'"
    else
        fail "with $display: status $status (expected $expected), started '$record', expected '$want'"
        echo "$output" | tail -n 20
    fi
done
finish
