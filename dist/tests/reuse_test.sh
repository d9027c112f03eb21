#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# reuse lint over the project's own files: in a git checkout reuse leaves out what git ignores;
# in a source tree without git it would read the builds too, so it reads a copy of the files the
# source tarball carries.
#   dist/tests/reuse_test.sh REUSE
reuse=$1
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/tests/shelltest.sh"
source "$top/scripts/sourcefiles.sh"
if in_git_checkout; then
    "$reuse" --root "$top" lint || fail "reuse lint"
else
    mkdir "$scratch/tree"
    (cd "$top" && project_files '*' | tr '\n' '\0' | xargs -0 cp --parents -t "$scratch/tree")
    echo "not a git checkout: reuse reads a copy of the source, without the builds"
    "$reuse" --root "$scratch/tree" lint || fail "reuse lint"
fi
finish
