#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A newcomer's first command on a fresh system: a minimal Debian 12 (debootstrap's minbase, with
# git, as one who cloned the project has), as root, with no display. The project's files are put
# in (a clone of the commit with what the working tree changes in it; outside git, the tree
# itself), and there
# - the .deb installs with apt-get --no-install-recommends and brings Qt's Russian texts, the
#   program it installs starts far enough to say there is no display, and purged it leaves the
#   system as it was;
# - then ./play installs the build's packages, builds the program (build/play), says there is no
#   display and ends with status 1, having built nothing of ./check's.
#   scripts/tests/fresh_system_test.sh DEB
# Needs root and the host's Debian archive. The base system is made once and kept, as a
# tarball, in SMEKALON_FRESH_CACHE (default /var/cache/smekalon-fresh), with the packages the
# runs downloaded; the tree is made afresh in build/fresh-system. Every mount is made inside a
# private mount and PID namespace, so that none outlives the step, even when it is killed; the
# tree is removed only when nothing is mounted in it, and never across a file system's border.
set -uo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$top/scripts/sourcefiles.sh"
started=$SECONDS
suite=bookworm
cache=${SMEKALON_FRESH_CACHE:-/var/cache/smekalon-fresh}
work=$top/build/fresh-system
root=$work/root

# The one way this step ends without proving anything: a clear word, and a failure.
cannot() {
    echo "fresh system: cannot run: $*" >&2
    echo "fresh system: SMEKALON_SKIP_FRESH_SYSTEM=1 ./check skips this step, and says so" >&2
    exit 1
}
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
ok() { echo "ok: $*"; }

[ $# -eq 1 ] || { echo "usage: $0 DEB" >&2; exit 2; }
deb=$(realpath -m "$1")
[ -f "$deb" ] || cannot "no package $deb (./check makes it after the Linux build)"
[ "$(id -u)" -eq 0 ] || cannot "it needs root, to make a Debian system and to chroot into it"
for tool in debootstrap unshare chroot; do
    command -v "$tool" >/dev/null || cannot "$tool is not installed (./check installs debootstrap)"
done
arch=$(dpkg --print-architecture)

# Runs a command in a mount and PID namespace of its own, every mount private to it: when the
# command ends, or unshare is killed (and with it, by --kill-child, the namespace's first
# process, and so every process in it), the namespace and all its mounts are gone. unshare is
# killed when this script ends, however it ends.
inside=
run_inside() {
    setpriv --pdeathsig KILL -- unshare --mount --pid --fork --kill-child --propagation private -- \
        bash -c 'mount --make-rprivate / && exec "$@"' inside "$@" &
    inside=$!
    wait "$inside"
    local status=$?
    inside=
    return $status
}
trap '[ -n "$inside" ] && kill "$inside" 2>/dev/null; exit 1' TERM INT HUP

# Removes a tree of the fresh system: never while something is mounted in it (the mounts of
# another namespace are not seen here, and die with it), never beyond its own file system.
remove_tree() {
    [ -e "$1" ] || return 0
    local escaped=${1// /\\040}
    if awk -v tree="$escaped/" 'index($5 "/", tree) == 1 { found = 1 } END { exit !found }' /proc/self/mountinfo; then
        echo "fresh system: something is mounted in $1; it is left as it is" >&2
        exit 1
    fi
    rm -rf --one-file-system "$1"
}

# The host's Debian archive for the suite, from its apt sources (one-line and deb822 files).
mirror() {
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] && awk -v suite="$suite" '$1 == "deb" {
            i = 2; if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
            if ($(i + 1) == suite) { print $i; exit } }' "$file"
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] && awk -v suite="$suite" '
            function stanza() { if (types ~ /(^| )deb( |$)/ && (" " suites " ") ~ (" " suite " ")) { split(uris, u, " "); print u[1] }
                                types = suites = uris = "" }
            /^[ \t]*$/ { stanza(); next }
            /^Types:/ { sub(/^Types:[ \t]*/, ""); types = $0 }
            /^Suites:/ { sub(/^Suites:[ \t]*/, ""); suites = $0 }
            /^URIs:/ { sub(/^URIs:[ \t]*/, ""); uris = $0 }
            END { stanza() }' "$file"
    done
}

# The base system, made once: minbase and git. Several runs may want it at once.
mkdir -p "$cache/archives"
base=$cache/$suite-minbase-git-$arch.tar.gz
exec {lock}>"$cache/lock"
flock "$lock"
if [ ! -f "$base" ]; then
    archive=$(mirror | head -n 1)
    [ -n "$archive" ] || cannot "the host's apt sources name no archive of Debian $suite"
    echo "fresh system: making the base system from $archive, kept in $base"
    new=$cache/new
    remove_tree "$new"
    mkdir -p "$new"
    if ! run_inside debootstrap --variant=minbase --include=git "$suite" "$new/root" "$archive" \
        >"$cache/debootstrap.log" 2>&1; then
        tail -n 20 "$cache/debootstrap.log" >&2
        remove_tree "$new"
        cannot "debootstrap could not make Debian $suite from $archive: is the archive reachable? (log: $cache/debootstrap.log)"
    fi
    tar -C "$new/root" --numeric-owner -czf "$base.part" . && mv "$base.part" "$base" ||
        cannot "could not keep the base system in $base"
    remove_tree "$new"
fi
flock -u "$lock"

remove_tree "$work"
mkdir -p "$root"
tar -C "$root" --numeric-owner -xzf "$base" || cannot "could not unpack $base"

# The host's apt sources, their keys and its proxy, and its name servers; no service started.
rm -f "$root/etc/apt/sources.list"
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources \
    /etc/apt/trusted.gpg.d/*; do
    [ -f "$file" ] && cp "$file" "$root$file"
done
for key in $(sed -n 's/^ *Signed-By: *\(\/.*\)$/\1/p; s/.*signed-by=\([^] ]*\).*/\1/p' \
    /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null); do
    [ -f "$key" ] && [ ! -e "$root$key" ] && mkdir -p "$root$(dirname "$key")" && cp "$key" "$root$key"
done
grep -l -i -s 'proxy' /etc/apt/apt.conf.d/* | while read -r file; do cp "$file" "$root$file"; done
cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"
# Packages earlier runs downloaded, so that apt fetches only what is new.
cp -l "$cache"/archives/*.deb "$root/var/cache/apt/archives/" 2>/dev/null ||
    cp "$cache"/archives/*.deb "$root/var/cache/apt/archives/" 2>/dev/null

# The project's files, as a newcomer gets them.
project=$root/root/smekalon
if in_git_checkout; then
    when="$(git -C "$top" log -1 --format='%ct %z')"
    snapshot=$(GIT_AUTHOR_DATE=$when GIT_COMMITTER_DATE=$when git -C "$top" stash create)
    [ -n "$snapshot" ] || snapshot=$(git -C "$top" rev-parse HEAD)
    git clone -q --no-hardlinks --no-checkout "$top" "$project" &&
        git -C "$project" checkout -q --detach "$snapshot" &&
        (cd "$top" && git ls-files -z --others --exclude-standard | xargs -0r cp --parents -t "$project") ||
        cannot "could not clone $top into the fresh system"
    echo "fresh system: a clone of $(git -C "$top" rev-parse --short HEAD)$([ "$snapshot" != "$(git -C "$top" rev-parse HEAD)" ] && echo ", with the working tree's changes")"
else
    mkdir -p "$project"
    (cd "$top" && project_files '*' | tr '\n' '\0' | xargs -0r cp --parents -t "$project") ||
        cannot "could not copy $top into the fresh system"
    echo "fresh system: the tree itself (no git checkout)"
fi
cp "$deb" "$root/root/"

# What runs in the fresh system, as root, with no display and nothing of the host's environment.
cat >"$work/inside.sh" <<'INSIDE'
root=$1
work=$2
deb=$3
mount -t proc proc "$root/proc" || exit 1
# A terminal of its own for apt, as a system has.
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts" &&
    mount --bind "$root/dev/pts/ptmx" "$root/dev/ptmx" || exit 1
fresh() { chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"; }
packages() { fresh dpkg-query -W -f='${Package} ${Status}\n' >"$work/$1.packages"; }
apt() { fresh env DEBIAN_FRONTEND=noninteractive apt-get -y "$@" </dev/null; }
fresh apt-get update >"$work/update.log" 2>&1
echo $? >"$work/update.status"
grep -q -E '^(Err|E|W):' "$work/update.log" && exit 0
packages base
# First the package, on the system as it was made: what an administrator meets.
apt install --no-install-recommends "/root/$deb" >"$work/install.log" 2>&1
echo $? >"$work/install.status"
packages after-install
[ -f "$root/usr/share/qt6/translations/qtbase_ru.qm" ] && echo yes >"$work/translations.status"
fresh smekalon </dev/null >"$work/installed.log" 2>&1
echo $? >"$work/installed.status"
# Removed again with all it brought, for a system as fresh as before.
apt purge --autoremove smekalon >"$work/purge.log" 2>&1
packages after-purge
fresh sh -c 'cd /root/smekalon && ./play' </dev/null >"$work/play.log" 2>&1
echo $? >"$work/play.status"
packages after-play
INSIDE
run_inside bash "$work/inside.sh" "$root" "$work" "$(basename "$deb")"
echo "fresh system: ran in $((SECONDS - started)) s"

# Packages downloaded this time, kept for the next run.
flock "$lock"
for file in "$root"/var/cache/apt/archives/*.deb; do
    [ -f "$file" ] && [ ! -e "$cache/archives/$(basename "$file")" ] &&
        { ln "$file" "$cache/archives/" 2>/dev/null || cp "$file" "$cache/archives/"; }
done
flock -u "$lock"

status_of() { cat "$work/$1.status" 2>/dev/null || echo none; }
installed() { grep -q "^$2 install ok installed$" "$work/$1.packages" 2>/dev/null; }
if [ "$(status_of update)" != 0 ] || grep -q -E '^(Err|E|W):' "$work/update.log" 2>/dev/null; then
    cat "$work/update.log"
    remove_tree "$root"
    cannot "the fresh system's apt-get update failed: is the archive reachable with the host's sources?"
fi

# The package, installed without its recommendations on the system as debootstrap made it.
[ "$(status_of install)" = 0 ] && ok "the .deb installs with --no-install-recommends" ||
    fail "the .deb did not install (status $(status_of install))"
installed after-install qt6-translations-l10n && [ "$(status_of translations)" = yes ] &&
    ok "Qt's Russian texts came with it" || fail "Qt's Russian texts did not come with the .deb"
[ "$(status_of installed)" = 1 ] && grep -q "DISPLAY" "$work/installed.log" &&
    ok "the installed program starts and says there is no display" ||
    fail "the installed program: status $(status_of installed)"
cmp -s "$work/base.packages" "$work/after-purge.packages" &&
    ok "purged, with all it brought, the system is as it was" ||
    fail "purged, it left packages behind: $(diff "$work/base.packages" "$work/after-purge.packages" | tr '\n' ' ')"

# ./play: its packages, its build alone, its word on the display and its status.
play_status=$(status_of play)
[ "$play_status" = 1 ] && ok "./play ended with status 1" || fail "./play ended with status $play_status, not 1"
grep -q "there is no display" "$work/play.log" && ok "./play said there is no display" ||
    fail "./play did not say there is no display"
[ -x "$project/build/play/qt/smekalon" ] && ok "./play built build/play/qt/smekalon" ||
    fail "./play built no build/play/qt/smekalon"
[ -e "$project/build/default" ] && fail "./play touched build/default, which is ./check's"
mapfile -t build_packages < <(source "$top/scripts/common.sh" && printf '%s\n' "${build_packages[@]}")
for package in "${build_packages[@]}"; do
    installed after-play "$package" || fail "./play did not install $package"
done
for package in $(sed -n 's/^Installing: //p' "$work/play.log"); do
    printf '%s\n' "${build_packages[@]}" | grep -qx "$package" ||
        fail "./play installed $package, which is none of the build's packages"
done
installed after-play libgtest-dev && fail "./play installed the tests' libgtest-dev"

if [ "$failures" -ne 0 ]; then
    for log in install installed purge play; do
        echo "--- $log.log (last lines)"
        tail -n 40 "$work/$log.log" 2>/dev/null
    done
fi
remove_tree "$root"
echo "fresh system: $((SECONDS - started)) s"
[ "$failures" -eq 0 ] && echo "all as expected" || echo "$failures wrong"
[ "$failures" -eq 0 ]
