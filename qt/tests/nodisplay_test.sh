#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program where it cannot open its window: it must say so in its own words, in
# Russian and English, and exit with status 1, not abort with Qt's advice to reinstall; and say
# what failed, with Qt's own reason: no display answered, or the platform plugin could not be
# found or loaded. It leaves nothing in the temporary folder.
#   nodisplay_test.sh smekalon
set -uo pipefail
program=$1
failures=0
scratch=$(mktemp -d)
out=$scratch/out
# Each run's own runtime folder, as a session gives one, and an empty temporary folder in which
# the program must leave nothing.
runtime=$scratch/runtime
tmp=$scratch/tmp
mkdir -m 700 "$runtime" "$tmp"
xvfb_pid=
trap 'rm -rf "$scratch"; [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null' EXIT

# Runs the program with TMPDIR and XDG_RUNTIME_DIR of the test's own and no other variables of a
# session but the given ones; reports what it left in TMPDIR.
run_program() {
    local seconds=$1
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE TMPDIR="$tmp" \
        XDG_RUNTIME_DIR="$runtime" "$@" timeout "$seconds" "$program" >"$out" 2>&1 </dev/null
    local status=$?
    left=$(ls -A "$tmp")
    rm -rf "${tmp:?}"/* "${tmp:?}"/.[!.]* 2>/dev/null
    return $status
}

# Runs the program where it cannot open its window. failed: what the program must say failed:
# "none" named, a "display" or the "plugin"; reason: Qt's own words for it, which the message
# must carry ("" where Qt is not asked).
expect_refusal() {
    local what=$1 failed=$2 looked_for=$3 reason=$4
    shift 4
    run_program 60 "$@"
    local status=$?
    local problems=()
    [ "$status" -eq 1 ] || problems+=("exit status $status, expected 1")
    grep -q '^smekalon: не удалось открыть окно: ' "$out" || problems+=("no Russian words")
    grep -q '^smekalon: cannot open the window: ' "$out" || problems+=("no English words")
    grep -qF -- "$looked_for" "$out" || problems+=("does not name $looked_for")
    grep -q 'Reinstalling' "$out" && problems+=("Qt's advice shown")
    grep -q '\.\.$' "$out" && problems+=("a double full stop")
    [ -z "$left" ] || problems+=("left in TMPDIR: $left")
    if [ -n "$reason" ]; then
        [ "$(grep -cF -- "$reason" "$out")" -eq 2 ] ||
            problems+=("Qt's reason, $reason, not in both languages")
    fi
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

expect_refusal "no display named" none "WAYLAND_DISPLAY" ""
# A name that cannot be reached: never a bare number, which may be someone else's server.
expect_refusal "a display that does not answer" display "DISPLAY=nowhere.invalid:0" \
    "could not connect to display nowhere.invalid:0" DISPLAY=nowhere.invalid:0
expect_refusal "a Wayland display that is not there" display "WAYLAND_DISPLAY=smekalon-nowhere" \
    "Failed to create wl_display" WAYLAND_DISPLAY=smekalon-nowhere

# A platform plugin that is not there, with a display that answers: the plugin is to blame.
display=nowhere.invalid:0
if command -v Xvfb >/dev/null; then
    Xvfb -displayfd 3 -screen 0 320x240x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
    [ -s "$scratch/display" ] && display=:$(head -n1 "$scratch/display")
fi
expect_refusal "a platform plugin that is not there" plugin "QT_QPA_PLATFORM=nonesuch" \
    'Could not find the Qt platform plugin "nonesuch"' QT_QPA_PLATFORM=nonesuch DISPLAY="$display"
# One that is there but does not load, as where a library it needs is missing or damaged: the
# message says which, as Qt's library loader does.
mkdir "$scratch/lib"
: >"$scratch/lib/libxcb-icccm.so.4"
expect_refusal "a platform plugin that is found but does not load" plugin "QT_QPA_PLATFORM=xcb" \
    "libxcb-icccm.so.4: file too short" QT_QPA_PLATFORM=xcb DISPLAY="$display" \
    LD_LIBRARY_PATH="$scratch/lib"

# Where a window system answers, the check stands aside: the quiz opens and keeps running.
run_program 3 QT_QPA_PLATFORM=offscreen
status=$?
if [ "$status" -eq 124 ] && ! grep -q '^smekalon:' "$out" && [ -z "$left" ]; then
    echo "ok: opens on a window system that answers"
else
    echo "FAIL: on the offscreen platform: exit status $status${left:+, left in TMPDIR: $left}"
    sed 's/^/    | /' "$out"
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "all cases as expected" || echo "$failures of 6 cases wrong"
[ "$failures" -eq 0 ]
