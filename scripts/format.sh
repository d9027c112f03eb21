#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the sources are formatted by .clang-format and that every header's include guard is
# named after its path; with --fix, formats them and renames the guards. In a git
# checkout and in a source tree without git alike; finding no source to check is a failure.
source "$(dirname "$0")/common.sh"
cd "$top"
command -v clang-format >/dev/null || { echo "clang-format is not installed" >&2; exit 1; }
mapfile -t files < <(project_files '*.cpp' '*.h')
if [ ${#files[@]} -eq 0 ]; then
    echo "clang-format: found no C++ sources in $top, so nothing was checked" >&2
    exit 1
fi
# Every header's include guard is named after its path from the top: qt/form1.h is QT_FORM1_H,
# so that two headers of the same name in the two front ends never share one.
guard_name() {
    local guard=${1^^}
    printf '%s\n' "${guard//[^A-Z0-9]/_}"
}

# Prints each header whose guard is not named after its path, with the name it should have; with
# --fix, renames the guard in it instead.
check_guards() {
    local fix=$1 header guard want bad=0
    while IFS= read -r header; do
        guard=$(sed -n 's/^#ifndef \([A-Za-z0-9_]*\)$/\1/p' "$header" | head -n 1)
        want=$(guard_name "$header")
        [ "$guard" = "$want" ] && grep -qx "#define $want" "$header" && continue
        if [ "$fix" = 1 ] && [ -n "$guard" ]; then
            sed -i "s/\b$guard\b/$want/g" "$header"
        else
            echo "$header: include guard ${guard:-missing}, should be $want" >&2
            bad=1
        fi
    done < <(project_files '*.h')
    return "$bad"
}

# Never standard input: clang-format reads it when it is given no file.
if [ "${1:-}" = "--fix" ]; then
    check_guards 1
    clang-format -i "${files[@]}" </dev/null
else
    check_guards 0 || { echo "include guards: named otherwise than their paths (--fix renames them)" >&2; exit 1; }
    clang-format --dry-run --Werror "${files[@]}" </dev/null
    echo "clang-format: clean (${#files[@]} files)"
    echo "include guards: named after their paths"
fi
