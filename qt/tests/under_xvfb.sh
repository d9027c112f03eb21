#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command as an X11 client on a private Xvfb, ended after it, where input made through
# the XTest extension (xdotool) arrives as from a real mouse and keyboard.
#   under_xvfb.sh [--one-processor] [--screen WIDTHxHEIGHT] COMMAND [ARG...]
# With --one-processor the server and the command share one processor, as on a single-core PC;
# the screen is 1280 x 800 unless given.
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
if [[ ${1-} == --one-processor ]]; then
    shift
    allowed=$(taskset -pc $$)
    allowed=${allowed##*: }
    taskset -pc "${allowed##*[,-]}" $$ >/dev/null
fi
screen=1280x800
if [[ ${1-} == --screen ]]; then
    screen=$2
    shift 2
fi
start_xvfb "$screen"
# A runtime folder of its own, as a session has: else Qt makes one in the temporary folder.
export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

status=0
env -u WAYLAND_DISPLAY DISPLAY=:$display QT_QPA_PLATFORM=xcb "$@" || status=$?
exit $status
