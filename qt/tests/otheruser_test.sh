#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Another user of the machine (daemon) plants folders, locks and listening sockets that answer
# "ok" in the shared temp folder, where the pupil's quiz (run as nobody, with no session bus and
# no runtime folder) might look for its running one: the pupil's quiz opens all the same, and
# hands nothing to them. Alone, the pupil's second start still hands over. Needs root, to be
# both users; elsewhere it says so and is skipped.
#   otheruser_test.sh smekalon fakequiz.py
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
set +e
if [ "$(id -u)" -ne 0 ] || ! id daemon >/dev/null 2>&1 || ! id nobody >/dev/null 2>&1; then
    echo "skipped: needs root and the users daemon and nobody, to be two users (CI runs it as root)"
    exit 77
fi
# Where both users reach the program and the stand-in, wherever the build is (a checkout in a
# folder only its owner may enter).
chmod 755 "$scratch"
cp "$1" "$scratch/smekalon"
fakequiz=$scratch/fakequiz.py
cp "$2" "$fakequiz"
start_xvfb
export DISPLAY=:$display

listening() { [ "$(grep -c '^listening' "$scratch/planted.log")" -eq "$1" ]; }
# The system's own commands: a PATH of root's may lead where another user cannot go.
as_daemon() { setpriv --reuid=daemon --regid=daemon --clear-groups -- env PATH=/usr/bin:/bin "$@"; }
pupil=$(id -u nobody)
host=$(uname -n)
display_name=x_xcb_3a_3a$display

# The pupil's start, with the shared temp folder and neither a bus nor a runtime folder.
start_pupil() {
    env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=xcb TMPDIR="$tmp" HOME="$tmp" \
        DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/no-bus" DESKTOP_STARTUP_ID=pupil-start \
        setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$scratch/smekalon" \
        </dev/null >>"$scratch/pupil.log" 2>&1 &
    pids+=($!)
}
# A stand-in for a quiz of the other user's, on the lock and socket named.
plant() {
    # Not through as_daemon: a function in the background is a shell of its own, and $! its id.
    setpriv --reuid=daemon --regid=daemon --clear-groups -- env PATH=/usr/bin:/bin \
        python3 "$fakequiz" "$1.lock" "$1.socket" >>"$scratch/planted.log" 2>&1 &
    pids+=($!)
    planted+=($!)
    wait_until listening "${#planted[@]}" || fail "a stand-in of the other user's did not listen"
}

# Each case: what the other user makes in the shared temp folder ($tmp).
plant_all_names() {
    # Qt's runtime folder for the pupil, and every place the quiz has looked for its lock.
    as_daemon mkdir -m 755 "$tmp/runtime-nobody" "$tmp/smekalon-$pupil"
    plant "$tmp/runtime-nobody/smekalon-${host:0:32}-$display_name"
    plant "$tmp/smekalon-$pupil/smekalon-${host:0:32}-$display_name"
    plant "$tmp/smekalon-$pupil-ru.smekalon.smekalon.$display_name"
    plant "$tmp/smekalon-${host:0:32}-$display_name"
}
plant_link() {
    # The pupil's folder as a link to one of the other user's.
    as_daemon mkdir -m 755 "$tmp/theirs"
    as_daemon ln -s "$tmp/theirs" "$tmp/smekalon-$pupil"
    plant "$tmp/theirs/smekalon-${host:0:32}-$display_name"
}
plant_in_open_folder() {
    # The pupil's own folder, but open to every user.
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- mkdir -m 777 "$tmp/smekalon-$pupil"
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- chmod 777 "$tmp/smekalon-$pupil"
    plant "$tmp/smekalon-$pupil/smekalon-${host:0:32}-$display_name"
}

for case in plant_all_names plant_link plant_in_open_folder; do
    tmp=$scratch/tmp-$case
    mkdir -m 1777 "$tmp"
    planted=()
    : >"$scratch/planted.log"
    : >"$scratch/pupil.log"
    "$case"
    start_pupil
    quiz=$!
    wait_until windows_are 1 || fail "$case: the pupil's quiz did not open"
    kill -0 "$quiz" 2>/dev/null || { fail "$case: the pupil's start ended"; sed 's/^/    | /' "$scratch/pupil.log"; }
    grep 'got:' "$scratch/planted.log" && fail "$case: the other user's socket was handed the start"
    kill "$quiz" "${planted[@]}" 2>/dev/null
    wait "$quiz" "${planted[@]}" 2>/dev/null
    wait_until windows_are 0
    echo "ok: $case"
done

# Nothing planted: the pupil's own folder in the temp folder keeps one quiz.
tmp=$scratch/tmp-alone
mkdir -m 1777 "$tmp"
start_pupil
quiz=$!
wait_until windows_are 1 || fail "alone: the pupil's quiz did not open"
start_pupil
second=$!
wait_until bash -c "! kill -0 $second 2>/dev/null" || fail "alone: the second start did not end"
wait "$second" || fail "alone: the second start exited with $?"
windows_are 1 || fail "alone: $(quiz_windows | wc -l) quiz windows"
[ "$(stat -c '%U %a' "$tmp/smekalon-$pupil")" = "nobody 700" ] ||
    fail "alone: the pupil's folder is $(stat -c '%U %a' "$tmp/smekalon-$pupil")"
kill "$quiz"
wait "$quiz" 2>/dev/null
echo "ok: alone"

[ "$failures" -eq 0 ] && echo "all cases as expected" || { echo "$failures checks failed"; cat "$scratch/pupil.log"; }
[ "$failures" -eq 0 ]
