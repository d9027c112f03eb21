#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program twice on one display, on a private X server and a private session bus, and
# once more without a bus: the second start must bring the running quiz to the front and exit
# with status 0, leaving one window; a quiz that has been killed must block no later start.
#   secondstart_test.sh smekalon
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
set +e
program=$1
failures=0
start_xvfb
export DISPLAY=:$display

exec {busfd}<> <(:)
dbus-daemon --session --nofork --nopidfile --print-address="$busfd" >"$scratch/bus.log" 2>&1 &
pids+=($!)
read -r -t 20 -u "$busfd" bus || { echo "dbus-daemon did not start"; exit 1; }
mkdir -m 700 "$scratch/runtime"

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
quiz_windows() { xdotool search --onlyvisible --name '^Смекалон$' 2>/dev/null; }
# Waits up to 20 s for a command to succeed.
wait_until() {
    for _ in $(seq 400); do "$@" && return 0; sleep 0.05; done
    return 1
}
one_window() { [ "$(quiz_windows | wc -l)" -eq 1 ]; }
focused_on() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
root=$(xdotool search --maxdepth 0 --name '' 2>/dev/null | head -n1)

# Runs the program with the given bus address; env runs it in its own process, so that the id
# of a background run is the program's.
run() {
    local address=$1
    shift
    env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS="$address" \
        XDG_RUNTIME_DIR="$scratch/runtime" "$@"
}
start() {
    env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS="$1" \
        XDG_RUNTIME_DIR="$scratch/runtime" "$program" </dev/null >"$scratch/$2.log" 2>&1 &
    pids+=($!)
}

# One round: a first start, a second that hands over, then the first killed and a new start.
second_start() {
    local what=$1 address=$2
    start "$address" first
    local first=$!
    wait_until one_window || { fail "$what: the first start showed no window"; return; }
    local window
    window=$(quiz_windows)
    # Another program has the focus, as when the pupil double-clicked the menu entry.
    xdotool windowfocus "$root" 2>/dev/null
    focused_on "$window" && fail "$what: the focus could not be taken from the quiz"

    run "$address" timeout 20 "$program" </dev/null >"$scratch/second.log" 2>&1
    local status=$?
    [ "$status" -eq 0 ] || { fail "$what: the second start exited with $status"; sed 's/^/    | /' "$scratch/second.log"; }
    kill -0 "$first" 2>/dev/null || fail "$what: the first quiz has gone"
    wait_until focused_on "$window" || fail "$what: the first quiz was not brought to the front"
    [ "$(quiz_windows | wc -l)" -eq 1 ] || fail "$what: $(quiz_windows | wc -l) quiz windows"
    [ "$(quiz_windows)" = "$window" ] || fail "$what: the window is not the first quiz's"

    # Killed, as in a crash: the next start is a quiz of its own.
    kill -KILL "$first"
    wait "$first" 2>/dev/null
    start "$address" third
    local third=$!
    wait_until one_window || fail "$what: no quiz after the first was killed"
    kill -0 "$third" 2>/dev/null || fail "$what: the start after a crash handed over to no one"
    kill "$third"
    wait "$third" 2>/dev/null
    wait_until bash -c '! xdotool search --onlyvisible --name "^Смекалон$" >/dev/null 2>&1'
    echo "ok: $what"
}

second_start "on the session bus" "$bus"
# No bus: an address where none listens, so that no bus is started for the program either.
second_start "without a bus" "unix:path=$scratch/no-bus"

[ "$failures" -eq 0 ] && echo "all cases as expected" || echo "$failures checks failed"
[ "$failures" -eq 0 ]
