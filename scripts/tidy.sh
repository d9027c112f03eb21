#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs clang-tidy over the project's own sources against a configured build's compile commands:
# the engine and the Qt program for a Linux build, the Windows program for a mingw-w64 one.
# Fails when clang-tidy is missing, when it finds no source to check, when it cannot check a
# file, or when it finds anything. In a git checkout and in a source tree without git alike.
source "$(dirname "$0")/common.sh"
build=${1:-$top/build/default}
cd "$top"
command -v clang-tidy >/dev/null || { echo "clang-tidy is not installed" >&2; exit 1; }
[ -f "$build/compile_commands.json" ] || { echo "no compile_commands.json in $build" >&2; exit 1; }
log="$build/clang-tidy.log"
status=0
target=$(grep -o -m 1 '[a-z0-9_]*-w64-mingw32-g++' "$build/compile_commands.json" || true)
target=${target%-g++}
if [ -n "$target" ]; then
    # Cross-built for Windows: clang is told the target and is given mingw-w64's C++ headers,
    # which it does not find by itself. Win32 passes handles and pointers in integer
    # parameters (LPARAM, LONG_PTR), so casting them back is no finding there.
    sources=('win32/*.cpp' 'win32/installer/*.cpp')
    extra=(--extra-arg=--target="$target" --extra-arg=-nostdinc++
           --checks=-performance-no-int-to-ptr)
    while read -r dir; do
        case "$dir" in */include/c++*) extra+=(--extra-arg=-isystem"$dir") ;; esac
    done < <("$target-g++-posix" -xc++ -E -v /dev/null 2>&1 |
        sed -n '/#include <...> search starts here/,/End of search list/p' | sed 's/^ //')
else
    # The benchmark programs are built only by bench/run, so they are not in these commands.
    sources=('quiz/*.cpp' 'qt/*.cpp')
    extra=()
fi
mapfile -t files < <(project_files "${sources[@]}")
if [ ${#files[@]} -eq 0 ]; then
    echo "clang-tidy: found no sources of this build in $top, so nothing was checked" >&2
    exit 1
fi
printf '%s\0' "${files[@]}" |
    xargs -0 -P "$(nproc)" -n 1 clang-tidy -p "$build" --quiet "${extra[@]}" >"$log" 2>&1 || status=$?
grep -v -E '^[0-9]+ warnings? (generated|and )|^Suppressed [0-9]+ warnings|^Use -header-filter' "$log" || true
if [ "$status" -ne 0 ] || grep -q -E '(error|warning):' "$log"; then
    echo "clang-tidy found problems (exit $status)" >&2
    exit 1
fi
echo "clang-tidy: clean (${#files[@]} files, $build)"
