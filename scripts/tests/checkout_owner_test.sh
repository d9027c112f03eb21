#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# ./check's git steps, run as root in a checkout an ordinary user owns, read it as the git checkout
# it is and write nothing into it, even when interrupted (as Ctrl-C interrupts, the whole process
# group): as root through sudo (git then trusts the user's checkout, and wrote into it) and
# through su (git then refused it). A small checkout, with a change not committed and a file git
# does not know yet, holds copies of the fresh system's and the release test's scripts; a
# stand-in for the first program each runs after its snapshot notes what the snapshot holds and
# interrupts. Needs root (else it is skipped, status 77).
#   scripts/tests/checkout_owner_test.sh
source "$(dirname "${BASH_SOURCE[0]}")/shelltest.sh"
[ "$(id -u)" -eq 0 ] || { echo "needs root: skipped"; exit 77; }
chmod 755 "$scratch"
owner=4242

checkout=$scratch/checkout
mkdir -p "$checkout/scripts/tests"
cp "$top/scripts/sourcefiles.sh" "$top/scripts/common.sh" "$checkout/scripts/"
cp "$top/scripts/tests/fresh_system_test.sh" "$top/scripts/tests/release_test.sh" "$checkout/scripts/tests/"
# Interrupts its process group as Ctrl-C does, having noted what it was given.
cat >"$scratch/interrupt" <<'STUB'
#!/bin/bash
echo "$*" >>"$MARKS/calls"
for arg in "$@"; do
    [ -f "$arg/root/smekalon/work.txt" ] && cat "$arg/root/smekalon/work.txt" >>"$MARKS/seen"
done
[ -f "$(dirname "$0")/../work.txt" ] && cat "$(dirname "$0")/../work.txt" >>"$MARKS/seen"
kill -INT -- -"$(ps -o pgid= -p $$ | tr -d ' ')"
sleep 10
STUB
chmod +x "$scratch/interrupt"
cp "$scratch/interrupt" "$checkout/scripts/release.sh"
echo committed >"$checkout/work.txt"
git -C "$checkout" init -q
git -C "$checkout" add -A
git -C "$checkout" -c user.name=t -c user.email=t@invalid commit -q -m first
echo changed >"$checkout/work.txt"
echo new >"$checkout/untracked.txt"
chown -R "$owner:$owner" "$checkout"

# The fresh system's cache with a base system already made (a skeleton: nothing runs in it).
cache=$scratch/cache
mkdir -p "$scratch/base/etc/apt/apt.conf.d" "$scratch/base/etc/dpkg/dpkg.cfg.d" "$scratch/base/usr/sbin" \
    "$scratch/base/var/cache/apt/archives" "$scratch/base/root" "$cache/archives"
arch=$(dpkg --print-architecture)
tar -C "$scratch/base" -czf "$cache/bookworm-minbase-git-ca-certificates-$arch.tar.gz" .
cp "$cache/bookworm-minbase-git-ca-certificates-$arch.tar.gz" "$cache/bookworm-minbase-git-$arch.tar.gz" # as named before
touch "$scratch/none.deb"
mkdir "$scratch/bin" "$scratch/trees"
ln -s "$scratch/interrupt" "$scratch/bin/setpriv"

for how in sudo su; do
    for script in fresh_system_test.sh release_test.sh; do
        marks=$scratch/marks-$how-$script
        mkdir "$marks"
        sudo_uid=()
        [ $how = sudo ] && sudo_uid=(SUDO_UID=$owner SUDO_GID=$owner)
        env "${sudo_uid[@]}" MARKS="$marks" PATH="$scratch/bin:$PATH" SMEKALON_FRESH_CACHE="$cache" \
            SMEKALON_FRESH_TREE="$scratch/trees" TMPDIR="$scratch/trees" \
            setsid --wait "$checkout/scripts/tests/$script" "$scratch/none.deb" >"$marks/log" 2>&1 </dev/null
        status=$?
        what="as root through $how, $script"
        [ "$status" -ne 0 ] || fail "$what: not interrupted (status 0)"
        [ "$(cat "$marks/seen" 2>/dev/null)" = changed ] ||
            { fail "$what: the snapshot did not hold the working tree ('$(cat "$marks/seen" 2>/dev/null)')"; cat "$marks/log"; }
        owned=$(find "$checkout" ! -user "$owner")
        [ -z "$owned" ] || fail "$what: left in the checkout, not the owner's: $owned"
        left=$(find "$scratch/trees" -mindepth 1)
        [ -z "$left" ] || fail "$what: interrupted, it left $left"
        rm -rf "$scratch/trees"/* "$scratch/trees"/.[!.]* 2>/dev/null
        find "$checkout" ! -user "$owner" -exec chown "$owner:$owner" {} +
    done
done
# The owner goes on as before: git add and commit.
setpriv --reuid=$owner --regid=$owner --clear-groups env HOME="$scratch" \
    git -C "$checkout" add -A >/dev/null 2>&1 &&
    setpriv --reuid=$owner --regid=$owner --clear-groups env HOME="$scratch" \
        git -C "$checkout" -c user.name=t -c user.email=t@invalid commit -q -m second ||
    fail "the owner cannot add and commit afterwards"
finish
