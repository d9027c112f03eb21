#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A newcomer's first command on a fresh system: a minimal Debian 12 (debootstrap's minbase, with
# git and the archive's certificates, as one who cloned the project has), brought up to date from
# the release and its -updates and -security suites, as root, with no display. The project's files
# are put in (a clone of the commit with what the working tree changes in it; outside git, the
# tree itself), and there
# - the .deb installs with apt-get --no-install-recommends and brings Qt's Russian texts, the
#   program it installs starts far enough to say there is no display, and purged it leaves the
#   system as it was;
# - ./play installs the build's packages, builds the program (build/play), says there is no
#   display and ends with status 1, having built nothing of ./check's;
# - then ./check's part for a fresh system installs the rest of ./check's packages, builds both
#   Windows programs with their MSIs and zips and runs their tests under Wine, builds the program
#   for its .deb and .rpm and tests them, and rebuilds and signs a release: everything shipped,
#   made with the archive's packages of today.
#   scripts/tests/fresh_system_test.sh [--can-run] DEB
# --can-run only checks what it needs (root, its tools, the archive, the disk space) and says so.
# The base system is made once and kept, as a tarball, in SMEKALON_FRESH_CACHE (default
# /var/cache/smekalon-fresh), with the packages the last run used (no other versions); when the
# archive brings updates, the updated system is kept as the new base. The tree is made afresh
# outside the checkout, in SMEKALON_FRESH_TREE (default /var/tmp), and removed at the end. Every
# mount is made inside a private mount and PID namespace, so that none outlives the step, even
# when it is killed; a tree is removed only when nothing is mounted in it, and never across a
# file system's border.
set -uo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$top/scripts/sourcefiles.sh"
started=$SECONDS
suite=bookworm
cache=${SMEKALON_FRESH_CACHE:-/var/cache/smekalon-fresh}
trees=${SMEKALON_FRESH_TREE:-/var/tmp}
# The free space it needs: the tree (every package ./check installs, five builds) and the cache.
tree_space_gib=14
cache_space_gib=3

# The one way this step ends without proving anything: a clear word, and a failure.
work=
cannot() {
    [ -n "$work" ] && remove_tree "$work"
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

can_run=false
[ "${1:-}" = --can-run ] && { can_run=true; shift; }
[ $# -eq 1 ] || { echo "usage: $0 [--can-run] DEB" >&2; exit 2; }
deb=$(realpath -m "$1")
[ "$(id -u)" -eq 0 ] || cannot "it needs root, to make a Debian system and to chroot into it (./check uses sudo)"
for tool in debootstrap unshare chroot setpriv; do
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
# unshare ignores SIGTERM and SIGINT while it waits for its child: only SIGKILL ends it.
interrupted() {
    [ -n "$inside" ] && kill -KILL "$inside" 2>/dev/null && wait "$inside" 2>/dev/null
    [ -n "$work" ] && remove_tree "$work"
    exit 1
}
trap interrupted TERM INT HUP

# Whether something is mounted at the real path TREE or below it. Mount points in mountinfo have
# a space, a tab, a newline and a backslash written as octal escapes (\040...): decoded before
# they are compared. The tree is given in the environment, where awk takes it as it is.
mounted_in() {
    tree=$1 awk '
        function decoded(s,   out, i) {
            out = ""
            while ((i = index(s, "\\")) > 0) {
                out = out substr(s, 1, i - 1) sprintf("%c", substr(s, i + 1, 1) * 64 + substr(s, i + 2, 1) * 8 + substr(s, i + 3, 1))
                s = substr(s, i + 4)
            }
            return out s
        }
        { point = decoded($5) }
        point == ENVIRON["tree"] || index(point, ENVIRON["tree"] "/") == 1 { found = 1 }
        END { exit !found }' /proc/self/mountinfo
}

# Removes a tree of the fresh system: never while something is mounted in it (the mounts of
# another namespace are not seen here, and die with it), never beyond its own file system.
remove_tree() {
    [ -e "$1" ] || return 0
    local tree
    tree=$(realpath -e "$1") || { echo "fresh system: cannot resolve $1; it is left as it is" >&2; exit 1; }
    if [ "$tree" = / ] || mounted_in "$tree"; then
        echo "fresh system: something is mounted in $1; it is left as it is" >&2
        exit 1
    fi
    rm -rf --one-file-system "$tree"
}

# The host's apt sources of Debian's suites for this release, one "URI SUITE COMPONENTS" a line,
# from its one-line and deb822 files (where apt's configuration has them): only Debian's suites,
# only over http or https.
debian_sources() {
    local file list parts
    eval "$(apt-config shell list Dir::Etc::sourcelist/f parts Dir::Etc::sourceparts/d 2>/dev/null)"
    {
        for file in "$list" "$parts"*.list; do
            [ -f "$file" ] && awk -v suite="$suite" '$1 == "deb" {
                i = 2; if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
                components = ""; for (j = i + 2; j <= NF && $j !~ /^#/; j++) components = components " " $j
                if ($(i + 1) ~ ("^" suite "(-updates|-security)?$")) print $i, $(i + 1) components }' "$file"
        done
        for file in "$parts"*.sources; do
            [ -f "$file" ] && awk -v suite="$suite" '
                function stanza(   n, m, u, s, k, l) {
                    if (types ~ /(^| )deb( |$)/ && enabled !~ /^[ \t]*no/) {
                        n = split(uris, u, " "); m = split(suites, s, " ")
                        for (k = 1; k <= m; k++) if (s[k] ~ ("^" suite "(-updates|-security)?$")) for (l = 1; l <= n; l++) print u[l], s[k], components
                    }
                    types = suites = uris = components = enabled = "" }
                /^[ \t]*#/ { next }
                /^[ \t]*$/ { stanza(); next }
                /^Types:/ { sub(/^Types:[ \t]*/, ""); types = $0 }
                /^Suites:/ { sub(/^Suites:[ \t]*/, ""); suites = $0 }
                /^URIs:/ { sub(/^URIs:[ \t]*/, ""); uris = $0 }
                /^Components:/ { sub(/^Components:[ \t]*/, ""); components = $0 }
                /^Enabled:/ { sub(/^Enabled:[ \t]*/, ""); enabled = $0 }
                END { stanza() }' "$file"
        done
    } | awk '$1 ~ /^https?:\/\// && !seen[$1 " " $2]++'
}
# The fresh system's sources: the host's, with -updates and -security added where they are
# missing, as an installed Debian has them (-updates from the release's archive, -security from
# the archive's debian-security beside it).
fresh_sources() {
    local sources release uri components
    sources=$(debian_sources)
    release=$(awk -v suite="$suite" '$2 == suite' <<<"$sources" | head -n 1)
    [ -n "$release" ] || return 1
    uri=$(cut -d ' ' -f 1 <<<"$release")
    components=$(cut -d ' ' -f 3- <<<"$release")
    printf '%s\n' "$sources"
    grep -q " $suite-updates\( \|$\)" <<<"$sources" || echo "$uri $suite-updates $components"
    grep -q " $suite-security\( \|$\)" <<<"$sources" ||
        echo "${uri%/debian}/debian-security $suite-security $components"
}
sources=$(fresh_sources) || cannot "the host's apt sources name no archive of Debian $suite"
archive=$(awk -v suite="$suite" '$2 == suite { print $1; exit }' <<<"$sources")
# The host's apt proxy, for debootstrap (which reads only the environment) and the fresh apt.
http_proxy=${http_proxy:-}
https_proxy=${https_proxy:-}
eval "$(apt-config shell http_proxy Acquire::http::Proxy https_proxy Acquire::https::Proxy 2>/dev/null)"
[ -n "${https_proxy:-}" ] || https_proxy=${http_proxy:-}
export http_proxy https_proxy
[ -n "$http_proxy" ] && echo "fresh system: through the host's apt proxy $http_proxy"

# The free space: in the tree's place and in the cache's.
free_gib() { df -P -k "$1" | awk 'NR == 2 { print int($4 / 1048576) }'; }
mkdir -p "$cache/archives" "$trees" || cannot "cannot make $cache or $trees"
[ "$(free_gib "$trees")" -ge $tree_space_gib ] ||
    cannot "it needs $tree_space_gib GiB free in $trees for the fresh system's tree, and $(free_gib "$trees") GiB are free (SMEKALON_FRESH_TREE chooses another place)"
[ "$(free_gib "$cache")" -ge $cache_space_gib ] ||
    cannot "it needs $cache_space_gib GiB free in $cache for its cache, and $(free_gib "$cache") GiB are free"
if $can_run; then
    # The archive answers: its release file, through the proxy when the host has one.
    if command -v wget >/dev/null; then
        wget -q -T 20 -t 2 -O /dev/null "$archive/dists/$suite/Release" ||
            cannot "the archive $archive does not answer"
    fi
    echo "fresh system: can run, from $archive, with $(free_gib "$trees") GiB free in $trees"
    exit 0
fi
[ -f "$deb" ] || fail "no package $deb (./check makes it after the Linux build): the .deb's checks are left out"

# The base system, made once and brought up to date by each run (below): minbase, git, and the
# certificates apt needs for an https archive. Several runs may want it at once.
included=git,ca-certificates
base=$cache/$suite-minbase-${included//,/-}-$arch.tar.gz
exec {lock}>"$cache/lock"
flock "$lock"
if [ ! -f "$base" ]; then
    echo "fresh system: making the base system from $archive, kept in $base"
    new=$cache/new
    remove_tree "$new"
    mkdir -p "$new"
    if ! run_inside debootstrap --variant=minbase --include="$included" "$suite" "$new/root" "$archive" \
        >"$cache/debootstrap.log" 2>&1; then
        tail -n 20 "$cache/debootstrap.log" >&2
        remove_tree "$new"
        cannot "debootstrap could not make Debian $suite from $archive: is the archive reachable? (log: $cache/debootstrap.log)"
    fi
    tar -C "$new/root" --numeric-owner -czf "$base.part" . && mv "$base.part" "$base" ||
        cannot "could not keep the base system in $base"
    remove_tree "$new"
    # Bases of earlier package lists.
    find "$cache" -maxdepth 1 -name "$suite-minbase-*.tar.gz" ! -name "$(basename "$base")" -delete
fi
flock -u "$lock"

work=$(mktemp -d "$trees/smekalon-fresh.XXXXXX") || cannot "cannot make a tree in $trees"
root=$work/root
mkdir -p "$root"
tar -C "$root" --numeric-owner -xzf "$base" || cannot "could not unpack $base"

# Debian's sources of the host, with -updates and -security, its proxy and its name servers; no
# service started; dpkg not waiting for the disk, in a system that is thrown away.
printf '%s\n' "$sources" | sed 's/^/deb /' >"$root/etc/apt/sources.list"
rm -f "$root"/etc/apt/sources.list.d/*
echo "fresh system: apt sources: $(awk '{ print $2 }' <<<"$sources" | tr '\n' ' ')from $(awk '{ print $1 }' <<<"$sources" | sort -u | tr '\n' ' ')"
sed 's/^/fresh system:   deb /' <<<"$sources"
{
    [ -n "$http_proxy" ] && echo "Acquire::http::Proxy \"$http_proxy\";"
    [ -n "$https_proxy" ] && echo "Acquire::https::Proxy \"$https_proxy\";"
} >"$root/etc/apt/apt.conf.d/01proxy"
# Over https, the fresh apt trusts what the host's apt trusts: an archive (or a proxy) may be
# vouched for by an authority of the host's own, which the fresh ca-certificates lacks.
if grep -q '^https:' <<<"$sources"; then
    ca_info=
    eval "$(apt-config shell ca_info Acquire::https::CaInfo 2>/dev/null)"
    ca_info=${ca_info:-/etc/ssl/certs/ca-certificates.crt}
    if [ -f "$ca_info" ]; then
        cp "$ca_info" "$root/etc/apt/host-certificates.crt"
        echo 'Acquire::https::CaInfo "/etc/apt/host-certificates.crt";' >"$root/etc/apt/apt.conf.d/02certificates"
    fi
fi
cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"
echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/unsafe-io"
# Packages earlier runs downloaded, so that apt fetches only what is new.
cp -l "$cache"/archives/*.deb "$root/var/cache/apt/archives/" 2>/dev/null ||
    cp "$cache"/archives/*.deb "$root/var/cache/apt/archives/" 2>/dev/null

# The project's files, as a newcomer gets them: a clone of the checkout as it is, made without
# writing into the checkout (see snapshot_repository).
project=$root/root/smekalon
if in_git_checkout; then
    snapshot=$(snapshot_repository "$work/snapshot") &&
        git clone -q --no-local --no-checkout "$work/snapshot" "$project" &&
        git -C "$project" checkout -q --detach "$snapshot" ||
        cannot "could not clone $top into the fresh system"
    rm -rf "$work/snapshot"
    head=$(project_git rev-parse HEAD)
    echo "fresh system: a clone of ${head:0:7}$([ "$snapshot" != "$head" ] && echo ", with the working tree's changes")"
else
    mkdir -p "$project"
    (cd "$top" && project_files '*' | tr '\n' '\0' | xargs -0r cp --parents -t "$project") ||
        cannot "could not copy $top into the fresh system"
    echo "fresh system: the tree itself (no git checkout)"
fi
debname=
[ -f "$deb" ] && cp "$deb" "$root/root/" && debname=$(basename "$deb")

# What runs in the fresh system, as root, with no display and nothing of the host's environment.
cat >"$work/inside.sh" <<'INSIDE'
root=$1
work=$2
deb=$3
mount -t proc proc "$root/proc" || exit 1
# A terminal of its own for apt, as a system has; shared memory for Wine.
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts" &&
    mount --bind "$root/dev/pts/ptmx" "$root/dev/ptmx" &&
    mkdir -p "$root/dev/shm" && mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm" || exit 1
fresh() { chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"; }
packages() { fresh dpkg-query -W -f='${Package} ${Version} ${Status}\n' >"$work/$1.packages"; }
apt() { fresh env DEBIAN_FRONTEND=noninteractive apt-get -y "$@" </dev/null; }
fresh apt-get update >"$work/update.log" 2>&1
echo $? >"$work/update.status"
grep -q -E '^(Err|E|W):' "$work/update.log" && exit 0
# Today's system: the base brought up to date, and kept as the next base when anything changed.
packages made
apt dist-upgrade >"$work/upgrade.log" 2>&1
echo $? >"$work/upgrade.status"
packages base
if ! cmp -s "$work/made.packages" "$work/base.packages"; then
    tar -C "$root" --numeric-owner --exclude=./proc/* --exclude=./dev/pts/* --exclude=./dev/shm/* \
        --exclude=./root/smekalon --exclude="./root/$deb" --exclude='./var/cache/apt/archives/*.deb' \
        --exclude=./var/lib/apt/lists/* -czf "$work/base.tar.gz" . || rm -f "$work/base.tar.gz"
fi
# First the package, on the system as it is: what an administrator meets.
if [ -n "$deb" ]; then
    apt install --no-install-recommends "/root/$deb" >"$work/install.log" 2>&1
    echo $? >"$work/install.status"
    packages after-install
    [ -f "$root/usr/share/qt6/translations/qtbase_ru.qm" ] && echo yes >"$work/translations.status"
    fresh smekalon </dev/null >"$work/installed.log" 2>&1
    echo $? >"$work/installed.status"
    # Removed again with all it brought, for a system as fresh as before.
    apt purge --autoremove smekalon >"$work/purge.log" 2>&1
    packages after-purge
fi
fresh sh -c 'cd /root/smekalon && ./play' </dev/null >"$work/play.log" 2>&1
echo $? >"$work/play.status"
packages after-play
# ./check's own part for a fresh system, on ./play's build.
fresh sh -c 'cd /root/smekalon && SMEKALON_CHECK_PART=fresh ./check' </dev/null >"$work/check.log" 2>&1
echo $? >"$work/check.status"
# Versions the archive no longer has leave the package cache.
apt autoclean >/dev/null 2>&1
INSIDE
run_inside bash "$work/inside.sh" "$root" "$work" "$debname"
echo "fresh system: ran in $((SECONDS - started)) s"

# The packages this run used, and they alone, kept for the next run; the updated base.
flock "$lock"
if [ -d "$root/var/cache/apt/archives" ]; then
    for file in "$cache"/archives/*.deb; do
        [ -f "$file" ] && [ ! -e "$root/var/cache/apt/archives/$(basename "$file")" ] && rm -f "$file"
    done
    for file in "$root"/var/cache/apt/archives/*.deb; do
        [ -f "$file" ] && [ ! -e "$cache/archives/$(basename "$file")" ] &&
            { ln "$file" "$cache/archives/" 2>/dev/null || cp "$file" "$cache/archives/"; }
    done
fi
if [ -f "$work/base.tar.gz" ]; then
    mv "$work/base.tar.gz" "$base.part" && mv "$base.part" "$base" &&
        echo "fresh system: the base brought up to date: $(diff "$work/made.packages" "$work/base.packages" | grep -c '^>') packages, kept for the next run"
fi
echo "fresh system: its cache: $(du -sh "$cache" | cut -f 1)"
flock -u "$lock"

status_of() { cat "$work/$1.status" 2>/dev/null || echo none; }
installed() { grep -q "^$2 [^ ]* install ok installed$" "$work/$1.packages" 2>/dev/null; }
if [ "$(status_of update)" != 0 ] || grep -q -E '^(Err|E|W):' "$work/update.log" 2>/dev/null; then
    cat "$work/update.log"
    remove_tree "$work"
    cannot "the fresh system's apt-get update failed: is the archive reachable with the host's sources?"
fi

[ "$(status_of upgrade)" = 0 ] && ok "the base system brought up to date ($(grep -c . "$work/base.packages") packages)" ||
    fail "the base system could not be brought up to date: $(tail -n 5 "$work/upgrade.log")"

# The package, installed without its recommendations on the system as it is.
[ -z "$debname" ] || { [ "$(status_of install)" = 0 ] && ok "the .deb installs with --no-install-recommends" ||
    fail "the .deb did not install (status $(status_of install))"
installed after-install qt6-translations-l10n && [ "$(status_of translations)" = yes ] &&
    ok "Qt's Russian texts came with it" || fail "Qt's Russian texts did not come with the .deb"
[ "$(status_of installed)" = 1 ] && grep -q "DISPLAY" "$work/installed.log" &&
    ok "the installed program starts and says there is no display" ||
    fail "the installed program: status $(status_of installed)"
cmp -s "$work/base.packages" "$work/after-purge.packages" &&
    ok "purged, with all it brought, the system is as it was" ||
    fail "purged, it left packages behind: $(diff "$work/base.packages" "$work/after-purge.packages" | tr '\n' ' ')"
}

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

# ./check's part for a fresh system: every step it ran, the tests' own summary, and any that failed.
echo "--- ./check in the fresh system"
cat "$work/check.log" 2>/dev/null
[ "$(status_of check)" = 0 ] && ok "./check's part for a fresh system passed" ||
    fail "./check's part for a fresh system ended with status $(status_of check)$(sed -n 's/^==> failed: / -- failed: /p' "$work/check.log" 2>/dev/null | tr '\n' ' ')"

if [ "$failures" -ne 0 ]; then
    for log in upgrade install installed purge play; do
        echo "--- $log.log (last lines)"
        tail -n 40 "$work/$log.log" 2>/dev/null
    done
fi
remove_tree "$work"
echo "fresh system: $((SECONDS - started)) s"
[ "$failures" -eq 0 ] && echo "all as expected" || echo "$failures wrong"
[ "$failures" -eq 0 ]
