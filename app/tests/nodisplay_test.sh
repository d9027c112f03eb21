#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program where it cannot open its window: it must say so in its own words, in
# Russian and English, and exit with status 1, not abort with Qt's advice to reinstall.
#   nodisplay_test.sh smekalon
set -uo pipefail
program=$1
failures=0
out=$(mktemp)
trap 'rm -f "$out"' EXIT

# Runs the program in an environment with no window system but the given variables.
expect_refusal() {
    local what=$1 looked_for=$2
    shift 2
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "$@" \
        timeout 60 "$program" >"$out" 2>&1 </dev/null
    local status=$?
    local problems=()
    [ "$status" -eq 1 ] || problems+=("exit status $status, expected 1")
    grep -q '^smekalon: не удалось открыть окно: ' "$out" || problems+=("no Russian words")
    grep -q '^smekalon: cannot open the window: ' "$out" || problems+=("no English words")
    grep -qF -- "$looked_for" "$out" || problems+=("does not name $looked_for")
    grep -q 'Reinstalling\|platform plugin' "$out" && problems+=("Qt's advice shown")
    if [ ${#problems[@]} -eq 0 ]; then
        echo "ok: $what"
    else
        echo "FAIL: $what: ${problems[*]}"
        sed 's/^/    | /' "$out"
        failures=$((failures + 1))
    fi
}

expect_refusal "no display named" "WAYLAND_DISPLAY"
# A name that cannot be reached: never a bare number, which may be someone else's server.
expect_refusal "a display that does not answer" "DISPLAY=nowhere.invalid:0" \
    DISPLAY=nowhere.invalid:0
expect_refusal "a Wayland display that is not there" "WAYLAND_DISPLAY=smekalon-nowhere" \
    WAYLAND_DISPLAY=smekalon-nowhere XDG_RUNTIME_DIR="$(mktemp -d)"

# Where a window system answers, the check stands aside: the quiz opens and keeps running.
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen timeout 3 "$program" \
    >"$out" 2>&1 </dev/null
status=$?
if [ "$status" -eq 124 ] && ! grep -q '^smekalon:' "$out"; then
    echo "ok: opens on a window system that answers"
else
    echo "FAIL: on the offscreen platform: exit status $status"
    sed 's/^/    | /' "$out"
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "all cases as expected" || echo "$failures of 4 cases wrong"
[ "$failures" -eq 0 ]
