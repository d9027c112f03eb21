#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program again and again on one display, on a private X server, with a private
# session bus and without one: a second start brings the running quiz to the front and exits
# with status 0, leaving one window, and ends its launcher's startup sequence; a quiz that has
# been stopped or killed keeps no later start from a quiz of its own; a double start gives one
# quiz; another display has a quiz of its own.
#   secondstart_test.sh smekalon startupwatch fakequiz.py
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
set +e
program=$1
startupwatch=$2
fakequiz=$3
start_xvfb
main_display=$display
start_xvfb
other_display=$display
export DISPLAY=:$main_display

exec {busfd}<> <(:)
dbus-daemon --session --nofork --nopidfile --print-address="$busfd" >"$scratch/bus.log" 2>&1 &
pids+=($!)
read -r -t 20 -u "$busfd" bus || { echo "dbus-daemon did not start"; exit 1; }
runtime=$scratch/runtime
mkdir -m 700 "$runtime"

# What the launchers on the display hear: each startup-notification message, one a line.
exec {watchfd}< <(exec "$startupwatch")
pids+=($!)
read -r -t 20 -u "$watchfd" ready && [ "$ready" = ready ] || { echo "startupwatch did not start"; exit 1; }
cat <&"$watchfd" >"$scratch/startup.log" &
pids+=($!)

focused_on() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
ended() { ! kill -0 "$1" 2>/dev/null; }
removed() { grep -qxF "remove: ID=$1" "$scratch/startup.log"; }
root=$(xdotool search --maxdepth 0 --name '' 2>/dev/null | head -n1)

# Starts the program in the background with a bus address and a launcher's id, its log named
# after the id; env and setsid exec it, so that the id of the run ($!) is the program's. Each
# start has a session of its own, as a launcher gives it: a process group that holds a stopped
# quiz and becomes orphaned is sent SIGHUP by the kernel, which killed the starts beside the
# stopped quiz, in the test's own group, on a loaded machine.
address=
start() {
    env -u WAYLAND_DISPLAY -u XDG_ACTIVATION_TOKEN QT_QPA_PLATFORM=xcb \
        DBUS_SESSION_BUS_ADDRESS="$address" XDG_RUNTIME_DIR="$runtime" DESKTOP_STARTUP_ID="$1" \
        setsid "$program" </dev/null >"$scratch/$1.log" 2>&1 &
    pids+=($!)
}
# Waits for a start that must hand over: status 0, its launcher's sequence ended.
handed_over() {
    local pid=$1 id=$2 what=$3
    wait_until ended "$pid" || { fail "$what: the start did not end"; kill -KILL "$pid"; }
    wait "$pid"
    local status=$?
    [ "$status" -eq 0 ] || { fail "$what: the start exited with $status"; sed 's/^/    | /' "$scratch/$id.log"; }
    wait_until removed "$id" || fail "$what: the launcher's startup sequence was not ended"
}
stop() {
    kill "$@" 2>/dev/null
    wait "$@" 2>/dev/null
    wait_until windows_are 0
}

round() {
    local what=$1 id=$2
    start "$id-first"
    local first=$!
    wait_until windows_are 1 || { fail "$what: the first start showed no window"; stop "$first"; return; }
    local window
    window=$(quiz_windows)
    wait_until removed "$id-first" || fail "$what: Qt ended no startup sequence (the watch sees none)"

    # Another display: a quiz of its own.
    DISPLAY=:$other_display start "$id-elsewhere"
    local elsewhere=$!
    wait_until bash -c "DISPLAY=:$other_display xdotool search --onlyvisible --name '^Смекалон$'" >/dev/null ||
        fail "$what: no quiz on another display"
    ended "$elsewhere" && fail "$what: the start on another display handed over"
    kill "$elsewhere"
    wait "$elsewhere" 2>/dev/null

    # Another program has the focus, as when the pupil double-clicked the menu entry.
    xdotool windowfocus "$root" 2>/dev/null
    focused_on "$window" && fail "$what: the focus could not be taken from the quiz"
    start "$id-second"
    handed_over $! "$id-second" "$what, the second start"
    ended "$first" && fail "$what: the first quiz has gone"
    wait_until focused_on "$window" || fail "$what: the first quiz was not brought to the front"
    windows_are 1 || fail "$what: $(quiz_windows | wc -l) quiz windows"
    [ "$(quiz_windows)" = "$window" ] || fail "$what: the window is not the first quiz's"

    # Stopped, as a quiz that no longer answers: a later start opens a quiz of its own.
    kill -STOP "$first"
    start "$id-beside-stopped"
    local beside=$!
    wait_until windows_are 2 || fail "$what: no quiz of its own beside a stopped one"
    ended "$beside" && fail "$what: the start beside a stopped quiz ended without a quiz"
    wait_until removed "$id-beside-stopped" || fail "$what: the startup sequence beside a stopped quiz was not ended"
    kill -CONT "$first"
    kill "$beside"
    wait "$beside" 2>/dev/null
    wait_until windows_are 1

    # Killed, as in a crash: the next start is a quiz of its own.
    kill -KILL "$first"
    wait "$first" 2>/dev/null
    start "$id-after-crash"
    local third=$!
    wait_until windows_are 1 || fail "$what: no quiz after the first was killed"
    if ended "$third"; then
        wait "$third"
        fail "$what: the start after a crash ended with status $?"
        sed 's/^/    | /' "$scratch/$id-after-crash.log"
    fi
    stop "$third"

    # A double click: two starts at once, one quiz.
    start "$id-click-1"
    local click1=$!
    start "$id-click-2"
    local click2=$!
    wait_until bash -c "! kill -0 $click1 2>/dev/null || ! kill -0 $click2 2>/dev/null" ||
        fail "$what: neither start of a double click handed over"
    wait_until windows_are 1 || fail "$what: a double click gave $(quiz_windows | wc -l) quiz windows"
    local kept=$click1 gone=$click2
    ended "$click1" && { kept=$click2; gone=$click1; }
    wait "$gone"
    local status=$?
    [ "$status" -eq 0 ] || fail "$what: a start of a double click exited with $status"
    ended "$kept" && fail "$what: both starts of a double click ended"
    stop "$kept"
    echo "ok: $what"
}

address=$bus
round "on the session bus" bus
# No bus: an address where none listens, so that no bus is started for the program either.
address=unix:path=$scratch/no-bus
round "without a bus" no-bus

# Without a bus, a quiz still starting (its lock taken, not yet listening) is waited for past
# the 3 s a quiz that has shown its window has to answer, and then handed over to.
host=$(uname -n)
place=$runtime/smekalon-${host:0:32}-x_xcb_3a_3a$main_display
"$fakequiz" "$place.lock" "$place.socket" --listen-when "$scratch/go" >"$scratch/fake.log" 2>&1 &
fake=$!
pids+=($fake)
wait_until grep -qx locked "$scratch/fake.log" || fail "the stand-in quiz took no lock"
start "beside-starting"
waiting=$!
sleep 4
ended "$waiting" && fail "a start beside a quiz still starting did not wait for it"
windows_are 0 || fail "a start beside a quiz still starting opened a quiz of its own"
touch "$scratch/go"
handed_over "$waiting" "beside-starting" "a start beside a quiz still starting"
grep -qxF "got: beside-starting" "$scratch/fake.log" || fail "the launcher's id was not handed over ($(grep got: "$scratch/fake.log"))"
stop "$fake"
echo "ok: a quiz still starting"

[ "$failures" -eq 0 ] && echo "all cases as expected" || echo "$failures checks failed"
[ "$failures" -eq 0 ]
