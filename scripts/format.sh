#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the sources are formatted by .clang-format; with --fix, formats them. In a git
# checkout and in a source tree without git alike; finding no source to check is a failure.
source "$(dirname "$0")/common.sh"
cd "$top"
command -v clang-format >/dev/null || { echo "clang-format is not installed" >&2; exit 1; }
mapfile -t files < <(project_files '*.cpp' '*.h')
if [ ${#files[@]} -eq 0 ]; then
    echo "clang-format: found no C++ sources in $top, so nothing was checked" >&2
    exit 1
fi
# Never standard input: clang-format reads it when it is given no file.
if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${files[@]}" </dev/null
else
    clang-format --dry-run --Werror "${files[@]}" </dev/null
    echo "clang-format: clean (${#files[@]} files)"
fi
