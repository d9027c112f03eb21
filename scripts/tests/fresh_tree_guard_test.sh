#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The fresh system removes its trees only when nothing is mounted in them: a bind mount of a
# folder outside, on the same file system, planted in the tree it is about to remove (the cache's
# half-made base), under a path with a space, under a path through a symbolic link, and on the
# tree itself. The script must stop and say so, and the folder outside keep its file. In a mount
# namespace of the test's own, with a stand-in debootstrap that notes whether it was reached.
# Needs root (else it is skipped, status 77).
#   scripts/tests/fresh_tree_guard_test.sh
source "$(dirname "${BASH_SOURCE[0]}")/shelltest.sh"
[ "$(id -u)" -eq 0 ] || { echo "needs root: skipped"; exit 77; }

mkdir "$scratch/bin" "$scratch/real" "$scratch/trees"
printf '#!/bin/sh\necho called >>"%s/debootstrap-called"\nexit 1\n' "$scratch" >"$scratch/bin/debootstrap"
chmod +x "$scratch/bin/debootstrap"
ln -s "$scratch/real" "$scratch/link"
touch "$scratch/none.deb"
# case: the cache, and where in the tree to be removed (the cache's new/) the mount is planted.
declare -A caches=([a space]="$scratch/with space/cache|root/mnt" [a symbolic link]="$scratch/link/cache|root/mnt"
    [the tree itself]="$scratch/plain/cache|")
for case in "${!caches[@]}"; do
    IFS='|' read -r cache point <<<"${caches[$case]}"
    outside=$scratch/outside-${case// /-}
    mkdir -p "$cache/new/$point" "$outside"
    echo keep >"$outside/file"
    rm -f "$scratch/debootstrap-called"
    output=$(PATH="$scratch/bin:$PATH" SMEKALON_FRESH_CACHE="$cache" SMEKALON_FRESH_TREE="$scratch/trees" \
        unshare --mount --propagation private -- bash -c \
        'mount --bind "$1" "$2" && exec "$3" "$4"' guard "$outside" "$cache/new/$point" \
        "$top/scripts/tests/fresh_system_test.sh" "$scratch/none.deb" 2>&1 </dev/null)
    status=$?
    echo "--- under $case: $output"
    [ "$(cat "$outside/file" 2>/dev/null)" = keep ] || fail "under $case: the file outside the tree was removed"
    [ $status -ne 0 ] || fail "under $case: the script went on (status 0)"
    grep -q "something is mounted in" <<<"$output" || fail "under $case: it did not say something is mounted"
    [ -e "$scratch/debootstrap-called" ] && fail "under $case: it went on to debootstrap"
done
finish
