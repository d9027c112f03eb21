#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program where it cannot open its window: it must say so in its own words, in
# Russian and English, and exit with status 1, not abort with Qt's advice to reinstall; and say
# what failed: no display answered, or the platform plugin could not be loaded.
#   nodisplay_test.sh smekalon
set -uo pipefail
program=$1
failures=0
out=$(mktemp)
runtime=$(mktemp -d)
xvfb_pid=
trap 'rm -f "$out"; rm -rf "$runtime"; [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null' EXIT

# Runs the program in an environment with no window system but the given variables. failed:
# what the program must say failed: "none" named, a "display" or the "plugin".
expect_refusal() {
    local what=$1 failed=$2 looked_for=$3
    shift 3
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "$@" \
        timeout 60 "$program" >"$out" 2>&1 </dev/null
    local status=$?
    local problems=()
    [ "$status" -eq 1 ] || problems+=("exit status $status, expected 1")
    grep -q '^smekalon: не удалось открыть окно: ' "$out" || problems+=("no Russian words")
    grep -q '^smekalon: cannot open the window: ' "$out" || problems+=("no English words")
    grep -qF -- "$looked_for" "$out" || problems+=("does not name $looked_for")
    grep -q 'Reinstalling' "$out" && problems+=("Qt's advice shown")
    if [ "$failed" = none ]; then
        grep -q 'platform plugin' "$out" && problems+=("blames the platform plugin")
    elif [ "$failed" = display ]; then
        grep -q 'ни один дисплей не ответил' "$out" || problems+=("no Russian 'no display'")
        grep -q 'no display answered' "$out" || problems+=("no English 'no display answered'")
        grep -q 'platform plugin' "$out" && problems+=("blames the platform plugin")
    else
        grep -q 'не удалось загрузить модуль платформы Qt' "$out" ||
            problems+=("no Russian 'plugin could not be loaded'")
        grep -q 'the platform plugin could not be loaded' "$out" ||
            problems+=("no English 'the platform plugin could not be loaded'")
        grep -q 'Could not find the Qt platform plugin "nonesuch"' "$out" ||
            problems+=("not Qt's own reason")
        grep -q 'no display answered\|не ответил' "$out" && problems+=("blames the display")
    fi
    if [ ${#problems[@]} -eq 0 ]; then
        echo "ok: $what"
    else
        echo "FAIL: $what: ${problems[*]}"
        sed 's/^/    | /' "$out"
        failures=$((failures + 1))
    fi
}

expect_refusal "no display named" none "WAYLAND_DISPLAY"
# A name that cannot be reached: never a bare number, which may be someone else's server.
expect_refusal "a display that does not answer" display "DISPLAY=nowhere.invalid:0" \
    DISPLAY=nowhere.invalid:0
expect_refusal "a Wayland display that is not there" display "WAYLAND_DISPLAY=smekalon-nowhere" \
    WAYLAND_DISPLAY=smekalon-nowhere XDG_RUNTIME_DIR="$runtime"

# A platform plugin that is not there, with a display that answers: the plugin is to blame.
display=nowhere.invalid:0
if command -v Xvfb >/dev/null; then
    Xvfb -displayfd 3 -screen 0 320x240x24 -nolisten tcp 3>"$runtime/display" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$runtime/display" ] && break; sleep 0.1; done
    [ -s "$runtime/display" ] && display=:$(head -n1 "$runtime/display")
fi
expect_refusal "a platform plugin that is not there" plugin "QT_QPA_PLATFORM=nonesuch" \
    QT_QPA_PLATFORM=nonesuch DISPLAY="$display"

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

[ "$failures" -eq 0 ] && echo "all cases as expected" || echo "$failures of 5 cases wrong"
[ "$failures" -eq 0 ]
