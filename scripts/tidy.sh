#!/usr/bin/env bash
# Runs clang-tidy over the project's own sources against a configured build's compile commands.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/default}
cd "$top"
git ls-files -co --exclude-standard '*.cpp' |
    xargs -P "$(nproc)" -n 1 clang-tidy -p "$build" --quiet 2>&1 |
    grep -v -E '^[0-9]+ warnings? (generated|and )|^Suppressed [0-9]+ warnings|^Use -header-filter' |
    tee "$build/clang-tidy.log" || true
if grep -q -E '(error|warning):' "$build/clang-tidy.log"; then
    echo "clang-tidy found problems" >&2
    exit 1
fi
echo "clang-tidy: clean"
