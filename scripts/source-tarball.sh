#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the source tarball, what a distribution's packager starts from, into OUTDIR:
#   SOURCE_DATE_EPOCH=SECONDS scripts/source-tarball.sh OUTDIR VERSION
# smekalon-VERSION.tar.gz, every file in smekalon-VERSION/: the files git has or would add in a
# checkout, every file but the builds in a tree without git (so that a tarball made from an
# unpacked one is the same). The same bytes from the same files wherever, whenever and by
# whomever it is made: names in order, each file's time SOURCE_DATE_EPOCH, owner root, modes
# 644 or 755 whatever the umask, and no time or name in the gzip header.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
[ $# -eq 2 ] || { echo "usage: SOURCE_DATE_EPOCH=SECONDS $0 OUTDIR VERSION" >&2; exit 2; }
out=$1
version=$2
[[ ${SOURCE_DATE_EPOCH:-} =~ ^[0-9]+$ ]] ||
    { echo "source-tarball: SOURCE_DATE_EPOCH is not a number of seconds" >&2; exit 1; }
name=smekalon-$version
mkdir -p "$out"
list=$(mktemp)
trap 'rm -f "$list" "$out/$name.tar.gz.part"' EXIT
project_files '*' | LC_ALL=C sort >"$list"
[ -s "$list" ] || { echo "source-tarball: found no files in $top" >&2; exit 1; }
(cd "$top" && tar --create --format=gnu --no-recursion --verbatim-files-from --files-from="$list" \
    --owner=0 --group=0 --numeric-owner --mtime="@$SOURCE_DATE_EPOCH" --mode='a+rX,u+w,go-w' \
    --transform="flags=r;s|^|$name/|") | gzip -9 -n >"$out/$name.tar.gz.part"
mv "$out/$name.tar.gz.part" "$out/$name.tar.gz"
echo "$out/$name.tar.gz"
