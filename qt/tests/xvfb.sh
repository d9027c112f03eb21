# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the test runners: a scratch folder and a private Xvfb, both gone when the runner
# ends, with every process it started (the ids in `pids`), and only those.
# shellcheck shell=bash
set -euo pipefail
# xdotool finds the quiz's windows by their Russian names, which its regular expressions match
# only in a UTF-8 locale: a shell through su or sudo may have none.
[ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8
scratch=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$scratch"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number; sets `display` to it. Its screen is
# 1280 x 800, or WIDTHxHEIGHT given. -noreset: an X server resets as its last client leaves, and
# a client that connects during the reset (a quiz started just after the only one was killed) is
# refused, "could not connect to display"; the longer the reset takes on a loaded machine, the
# more often. A desktop's X server always has clients of its own and never does so.
#   start_xvfb [WIDTHxHEIGHT]
start_xvfb() {
    exec {fd}<> <(:)
    Xvfb -displayfd "$fd" -noreset -screen 0 "${1:-1280x800}x24" -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
    pids+=($!)
    read -r -t 20 -u "$fd" display || { echo "Xvfb did not start"; cat "$scratch/xvfb.log"; exit 1; }
}

# For the tests that count the quiz's windows on the display: their failures, counted in
# `failures`, and their waits.
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
quiz_windows() { xdotool search --onlyvisible --name '^Смекалон$' 2>/dev/null; }
windows_are() { [ "$(quiz_windows | wc -l)" -eq "$1" ]; }
# Waits for a command to succeed: long enough for a loaded machine, only to bound a hang.
wait_until() {
    local end=$((SECONDS + 60))
    while [ "$SECONDS" -lt "$end" ]; do "$@" && return 0; sleep 0.05; done
    return 1
}
