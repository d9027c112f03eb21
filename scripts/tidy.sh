#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs clang-tidy over the project's own sources against a configured build's compile commands.
# Fails when clang-tidy is missing, when it cannot check a file, or when it finds anything.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/default}
cd "$top"
command -v clang-tidy >/dev/null || { echo "clang-tidy is not installed" >&2; exit 1; }
[ -f "$build/compile_commands.json" ] || { echo "no compile_commands.json in $build" >&2; exit 1; }
log="$build/clang-tidy.log"
status=0
# The benchmark programs are built only by bench/run, so they are not in these commands.
git ls-files -co --exclude-standard -- 'quiz/*.cpp' 'window/*.cpp' 'app/*.cpp' |
    xargs -P "$(nproc)" -n 1 clang-tidy -p "$build" --quiet >"$log" 2>&1 || status=$?
grep -v -E '^[0-9]+ warnings? (generated|and )|^Suppressed [0-9]+ warnings|^Use -header-filter' "$log" || true
if [ "$status" -ne 0 ] || grep -q -E '(error|warning):' "$log"; then
    echo "clang-tidy found problems (exit $status)" >&2
    exit 1
fi
echo "clang-tidy: clean"
