#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Where a build's SOURCE_DATE_EPOCH comes from: the caller's, else the last commit's time, else
# (a source tree that is no checkout of its own, even inside another repository) the date of
# dist/changelog's top entry. Reads scratch configurations, built no further.
#   cmake/tests/epoch_test.sh CMAKE
cmake=$1
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/tests/shelltest.sh"
source "$top/scripts/sourcefiles.sh"

# The project's files as they stand, without git: an unpacked source tarball.
mkdir "$scratch/tarball" "$scratch/repository"
(cd "$top" && project_files '*' | tr '\n' '\0' | xargs -0 cp --parents -t "$scratch/tarball")
git init -q "$scratch/repository"
cp -r "$scratch/tarball" "$scratch/repository/smekalon"

configure() { # configure NAME SOURCE [ENV...]
    local name=$1 source=$2
    shift 2
    env -u SOURCE_DATE_EPOCH "$@" "$cmake" -S "$source" -B "$scratch/build-$name" -G Ninja \
        -DBUILD_TESTING=OFF >"$scratch/$name.log" 2>&1 || cat "$scratch/$name.log"
}
epoch() { sed -n 's/^set(CPACK_SMEKALON_SOURCE_DATE_EPOCH "\(.*\)")$/\1/p' "$scratch/build-$1/CPackConfig.cmake" 2>/dev/null; }
expect() { # expect NAME EXPECTED
    if [ "$(epoch "$1")" = "$2" ]; then echo "ok: $1: $2"; else fail "$1: '$(epoch "$1")', expected '$2'"; fi
}

configure checkout "$top" &
configure caller "$top" SOURCE_DATE_EPOCH=1234567890 &
configure tarball "$scratch/tarball" &
configure inside-another-repository "$scratch/repository/smekalon" &
wait

changelog=$(date -d "$(sed -n 's/^ -- .*>  //p' "$top/dist/changelog" | head -n 1)" +%s)
if in_git_checkout; then
    expect checkout "$(git -C "$top" log -1 --format=%ct)"
else
    echo "not a git checkout: the source itself is one without git, so no commit's time is tested"
    expect checkout "$changelog"
fi
expect caller 1234567890
expect tarball "$changelog"
expect inside-another-repository "$changelog"

finish
