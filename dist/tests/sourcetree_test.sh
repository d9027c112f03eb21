#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The source tarball as a distribution's packager unpacks it: no git, in a folder whose name has
# a space. Made again from the unpacked tree it is the same, bit for bit; the format check finds
# every source there and fails on a file formatted badly; and where there is no source at all
# the format and clang-tidy checks fail, saying they found nothing, rather than pass.
#   dist/tests/sourcetree_test.sh BUILD_DIR
build=$1
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/tests/shelltest.sh"

epoch=$(sed -n 's/^set(CPACK_SMEKALON_SOURCE_DATE_EPOCH "\([0-9]*\)")$/\1/p' "$build/CPackConfig.cmake")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
name=smekalon-$version
export SOURCE_DATE_EPOCH=$epoch
"$top/scripts/source-tarball.sh" "$scratch/made" "$version" >/dev/null || fail "making the tarball"
tarball=$scratch/made/$name.tar.gz
[ "$(tar -tzf "$tarball" | grep -v -c "^$name/")" -eq 0 ] || fail "names outside $name/"

place="$scratch/a packager's folder"
mkdir "$place"
tar -xzf "$tarball" -C "$place" || fail "unpacking"
tree=$place/$name
[ -e "$tree/.git" ] && fail "the tarball carries .git"
"$tree/scripts/source-tarball.sh" "$scratch/again" "$version" >/dev/null || fail "making it again"
cmp "$tarball" "$scratch/again/$name.tar.gz" && echo "ok: made again from the unpacked tree, the same" ||
    fail "made again from the unpacked tree, it differs"

sources=$(tar -tzf "$tarball" | grep -c -E '\.(cpp|h)$')
output=$("$tree/scripts/format.sh" </dev/null 2>&1)
status=$?
echo "$output"
[ $status -eq 0 ] || fail "format check of the unpacked tree: $status"
grep -qx "clang-format: clean ($sources files)" <<<"$output" || fail "the format check did not check all $sources sources"

# A badly formatted source, not known to any git.
printf 'int  planted ( ){return 0 ;}\n' >"$tree/quiz/planted.cpp"
output=$("$tree/scripts/format.sh" </dev/null 2>&1)
status=$?
[ $status -ne 0 ] && grep -q 'quiz/planted.cpp' <<<"$output" && echo "ok: a badly formatted file fails" ||
    fail "a badly formatted file outside git: status $status, '$output'"

# No source at all: nothing checked is a failure. Their standard input is left open and silent,
# as a terminal's is: a tool that read it would wait there for good.
find "$tree" -name '*.cpp' -delete -o -name '*.h' -delete
echo '[]' >"$scratch/compile_commands.json"
exec {silent}< <(exec sleep infinity 2>/dev/null)
feeder=$!
for check in "format.sh" "tidy.sh $scratch"; do
    # shellcheck disable=SC2086 # the script and its argument
    output=$("$tree"/scripts/$check <&$silent 2>&1)
    status=$?
    [ $status -ne 0 ] && grep -q 'found no' <<<"$output" && echo "ok: $check with no sources fails: $output" ||
        fail "$check with no sources: status $status, '$output'"
done
kill "$feeder"
exec {silent}<&-
finish
