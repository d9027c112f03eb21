#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command as a Wayland client: a private Xvfb, and weston inside it on its X11 backend,
# which gives the session a seat (keyboard and pointer) as a desktop has. Both are ended after.
# The command finds the X display in INPUT_DISPLAY: input made there (xdotool) reaches weston's
# window, and weston passes it on to its clients.
#   under_weston.sh [--screen WIDTHxHEIGHT] COMMAND [ARG...]
# weston's screen is 1200 x 780 unless given.
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
screen=1200x780
if [[ ${1-} == --screen ]]; then
    screen=$2
    shift 2
fi
start_xvfb

export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=wayland-smekalon
DISPLAY=:$display weston --backend=x11-backend.so --socket="$socket" \
    --width="${screen%x*}" --height="${screen#*x}" --idle-time=0 --no-config >"$scratch/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    kill -0 "${pids[1]}" 2>/dev/null || break
    sleep 0.05
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || { echo "weston did not start"; cat "$scratch/weston.log"; exit 1; }

status=0
env -u DISPLAY INPUT_DISPLAY=":$display" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland "$@" \
    || status=$?
exit $status
