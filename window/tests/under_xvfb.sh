#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command as an X11 client on a private Xvfb, ended after it, where input made through
# the XTest extension (xdotool) arrives as from a real mouse and keyboard.
#   under_xvfb.sh COMMAND [ARG...]
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
start_xvfb

status=0
env -u WAYLAND_DISPLAY DISPLAY=:$display QT_QPA_PLATFORM=xcb "$@" || status=$?
exit $status
