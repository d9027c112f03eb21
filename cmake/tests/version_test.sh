#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The version is project()'s alone: the files made from it at configure time carry it, and the
# ones written by hand (both changelogs' top entries, README.md's file names) agree with it.
# No other tracked file writes it out.
#   cmake/tests/version_test.sh VERSION
version=$1
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/tests/shelltest.sh"

same() { # same WHAT FOUND
    if [ "$2" = "$version" ]; then echo "ok: $1: $2"; else fail "$1: '$2', project() says '$version'"; fi
}

# "smekalon (VERSION) unstable; ...", a Debian revision after a dash if there is one.
same "dist/changelog's top entry" "$(sed -n '1s/^smekalon (\([^)-]*\)\(-[^)]*\)\?).*/\1/p' "$top/dist/changelog")"
# "* Tue Dec 22 2026 Name <mail> - VERSION-1"
same "dist/rpm-changelog's top entry" "$(sed -n '1s/^\*.* - \([^ -]*\)-[^ ]*$/\1/p' "$top/dist/rpm-changelog")"

# README.md's package and program names, and the version it hands to msi.sh.
mapfile -t named < <(grep -o -E 'smekalon[-_][0-9]+(\.[0-9]+)+|msi\.sh [^ ]+ [0-9]+(\.[0-9]+)+' \
    "$top/README.md" | grep -o -E '[0-9]+(\.[0-9]+)+$')
[ "${#named[@]}" -gt 0 ] || fail "README.md names no version"
for found in $(printf '%s\n' "${named[@]}" | sort -u); do
    same "a version README.md names" "$found"
done

# Anywhere else, a version written by hand would be left behind by the next release.
if git -C "$top" rev-parse --show-toplevel >/dev/null 2>&1 &&
    [ "$(git -C "$top" rev-parse --show-toplevel)" = "$top" ]; then
    while IFS= read -r file; do
        case "$file" in
        CMakeLists.txt | README.md | dist/changelog | dist/rpm-changelog | LICENSES/*) ;;
        *) fail "$file writes the version out: $(grep -n -F "$version" "$top/$file" | head -n 1)" ;;
        esac
    done < <(git -C "$top" grep -l -F "$version" -- .)
fi
finish
