#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command as a desktop with a screen reader on would: a private Xvfb, a D-Bus session of
# its own with an accessibility bus in it, and the bus told that a screen reader is running.
#   on_a11y_bus.sh COMMAND [ARG...]
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
start_xvfb

launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || { echo "at-spi-bus-launcher is missing (package at-spi2-core)"; exit 1; }

export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
exec {bus}<> <(:)
dbus-daemon --session --nofork --address="unix:path=$scratch/bus" --print-address="$bus" \
    >"$scratch/dbus.log" 2>&1 &
pids+=($!)
read -r -t 20 -u "$bus" DBUS_SESSION_BUS_ADDRESS ||
    { echo "dbus-daemon did not start"; cat "$scratch/dbus.log"; exit 1; }
export DBUS_SESSION_BUS_ADDRESS

# The launcher starts the accessibility bus and its registry; it ends them when it ends.
"$launcher" --launch-immediately >"$scratch/launcher.log" 2>&1 &
pids=("$!" "${pids[@]}")
for _ in $(seq 200); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1 && break
    sleep 0.05
done
# What a screen reader says as it starts; applications open their side of the bus on it.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:ScreenReaderEnabled \
    variant:boolean:true >/dev/null ||
    { echo "the accessibility bus did not start"; cat "$scratch/launcher.log"; exit 1; }

status=0
DISPLAY=:$display QT_QPA_PLATFORM=xcb "$@" || status=$?
exit $status
