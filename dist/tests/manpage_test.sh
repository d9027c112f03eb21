#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual pages as the build makes them, in English and in Russian: no template variable
# left in them, a footer with the project's version and the date of dist/changelog's top entry,
# and groff renders them with every warning on without a word.
#   dist/tests/manpage_test.sh GROFF BUILD_DIR/dist VERSION
groff=$1
made=$2
version=$3
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/tests/shelltest.sh"

# " -- Name <mail>  Tue, 22 Dec 2026 12:00:00 +0000", the top entry's last line.
stamp=$(sed -n '/^ -- /{s/^ -- .*>  //p;q}' "$top/dist/changelog")
date=$(LC_ALL=C date -u -d "$stamp" +%F) || fail "dist/changelog's top entry has no date: '$stamp'"

for page in smekalon.1 smekalon.ru.1; do
    file=$made/$page
    [ -f "$file" ] || { fail "$page was not made"; continue; }
    # configure_file's @NAME@, or one cut short.
    left=$(grep -n '@[A-Za-z_]' "$file")
    [ -z "$left" ] || fail "$page keeps template variables: $left"
    rendered=$(LC_ALL=C.UTF-8 "$groff" -k -man -Tutf8 -ww "$file" 2>"$scratch/warnings")
    status=$?
    [ $status -eq 0 ] || fail "$page: groff ended with status $status"
    [ -s "$scratch/warnings" ] && fail "$page: groff warns: $(head -n 5 "$scratch/warnings")"
    footer=$(grep -v '^ *$' <<<"$rendered" | tail -n 1)
    if [[ $footer =~ ^smekalon\ ${version//./\\.}\ +$date\ +SMEKALON\(1\)$ ]]; then
        echo "ok: $page: $footer"
    else
        fail "$page: the footer reads '$footer', not smekalon $version, $date, SMEKALON(1)"
    fi
done
finish
