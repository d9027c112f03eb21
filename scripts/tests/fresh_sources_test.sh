#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What the fresh system takes from a host whose apt configuration (APT_CONFIG, here a test's own)
# has Debian's archive over https, the release suite alone, another vendor's https source, a
# local mirror and a disc, and a proxy: debootstrap gets the archive, the proxy (it reads only the environment) and the
# certificates an https archive needs; the fresh system's sources are Debian's alone, with
# -updates and -security added, and the log names them; its apt has the proxy and trusts the
# certificates the host's apt trusts. A stand-in for
# setpriv (through which the script runs everything in its namespace) notes debootstrap's call
# and makes an empty system, then notes the system's apt files instead of running in it. Needs
# root (else it is skipped, status 77).
#   scripts/tests/fresh_sources_test.sh
source "$(dirname "${BASH_SOURCE[0]}")/shelltest.sh"
[ "$(id -u)" -eq 0 ] || { echo "needs root: skipped"; exit 77; }

etc=$scratch/etc/apt
mkdir -p "$etc/sources.list.d" "$etc/apt.conf.d" "$scratch/bin" "$scratch/marks" "$scratch/trees"
cat >"$etc/sources.list.d/debian.sources" <<'SOURCES'
Types: deb
URIs: https://mirror.invalid/debian
Suites: bookworm
Components: main contrib
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
echo 'deb [arch=amd64] https://vendor.invalid/apt bookworm-vendor main' >"$etc/sources.list.d/vendor.list"
# A local mirror the fresh system cannot reach, and an installer's disc.
printf '%s\n' 'deb file:/srv/mirror bookworm main' 'deb cdrom:[Debian GNU/Linux 12.5.0 _Bookworm_]/ bookworm main' \
    >"$etc/sources.list"
cat >"$scratch/apt.conf" <<CONF
Dir::Etc "$etc";
Acquire::http::Proxy "http://127.0.0.1:3142";
CONF
cat >"$scratch/bin/setpriv" <<'STUB'
#!/bin/bash
if [[ " $* " == *" debootstrap "* ]]; then
    echo "$* http_proxy=${http_proxy:-} https_proxy=${https_proxy:-}" >"$MARKS/debootstrap"
    target=${*: -2:1}
    mkdir -p "$target/etc/apt/apt.conf.d" "$target/etc/dpkg/dpkg.cfg.d" "$target/usr/sbin" \
        "$target/var/cache/apt/archives" "$target/root"
    exit 0
fi
for arg in "$@"; do
    [ -d "$arg/etc/apt" ] && cp "$arg/etc/apt/sources.list" "$arg"/etc/apt/apt.conf.d/* "$MARKS/" &&
        cmp -s "$arg/etc/apt/host-certificates.crt" /etc/ssl/certs/ca-certificates.crt && touch "$MARKS/host-certificates"
done
exit 1
STUB
chmod +x "$scratch/bin/setpriv"
touch "$scratch/none.deb"

output=$(APT_CONFIG=$scratch/apt.conf MARKS=$scratch/marks PATH="$scratch/bin:$PATH" \
    SMEKALON_FRESH_CACHE="$scratch/cache" SMEKALON_FRESH_TREE="$scratch/trees" \
    "$top/scripts/tests/fresh_system_test.sh" "$scratch/none.deb" 2>&1 </dev/null)
echo "$output"
debootstrap=$(cat "$scratch/marks/debootstrap" 2>/dev/null)
echo "debootstrap: $debootstrap"
grep -q -- "--include=[^ ]*ca-certificates" <<<"$debootstrap" ||
    fail "the base system has not the certificates an https archive needs"
grep -q " bookworm [^ ]*/root https://mirror.invalid/debian " <<<"$debootstrap" ||
    fail "debootstrap was not given the host's archive"
grep -q "http_proxy=http://127.0.0.1:3142 https_proxy=http://127.0.0.1:3142" <<<"$debootstrap" ||
    fail "debootstrap was not given the host's proxy"
expected="deb https://mirror.invalid/debian bookworm main contrib
deb https://mirror.invalid/debian bookworm-updates main contrib
deb https://mirror.invalid/debian-security bookworm-security main contrib"
[ "$(cat "$scratch/marks/sources.list" 2>/dev/null)" = "$expected" ] ||
    fail "the fresh system's sources: '$(cat "$scratch/marks/sources.list" 2>/dev/null)'"
grep -q 'Acquire::http::Proxy "http://127.0.0.1:3142";' "$scratch/marks/01proxy" 2>/dev/null ||
    fail "the fresh system's apt has not the proxy"
grep -q 'Acquire::https::CaInfo "/etc/apt/host-certificates.crt";' "$scratch/marks/02certificates" 2>/dev/null &&
    [ -e "$scratch/marks/host-certificates" ] || fail "the fresh system's apt does not trust what the host's trusts"
grep -q "apt sources: bookworm bookworm-updates bookworm-security" <<<"$output" ||
    fail "the log does not name the suites"
[ -z "$(find "$scratch/trees" -mindepth 1)" ] || fail "the tree was left behind"
finish
