# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the test runners: a scratch folder and a private Xvfb, both gone when the runner
# ends, with every process it started (the ids in `pids`), and only those.
# shellcheck shell=bash
set -euo pipefail
scratch=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$scratch"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number; sets `display` to it. Its screen is
# 1280 x 800, or WIDTHxHEIGHT given.
#   start_xvfb [WIDTHxHEIGHT]
start_xvfb() {
    exec {fd}<> <(:)
    Xvfb -displayfd "$fd" -screen 0 "${1:-1280x800}x24" -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
    pids+=($!)
    read -r -t 20 -u "$fd" display || { echo "Xvfb did not start"; cat "$scratch/xvfb.log"; exit 1; }
}
