#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# ./check runs every step whatever failed before it, unless the step needs what failed, and then
# fails, naming each failed step; when all pass, the tests' summaries close the run. Its part for
# a fresh system (the Windows programs), in a copy of the scripts with stand-ins for the build
# tools and the other scripts, with one failure planted at a time.
#   scripts/tests/check_steps_test.sh
source "$(dirname "${BASH_SOURCE[0]}")/shelltest.sh"

tree=$scratch/tree
mkdir -p "$tree/scripts/tests" "$tree/dist/tests" "$scratch/bin"
cp "$top/check" "$tree/"
cp "$top/scripts/common.sh" "$top/scripts/sourcefiles.sh" "$tree/scripts/"
touch "$tree/dist/app.desktop"
# stub PATH BODY: a stand-in that notes its call, then runs BODY.
stub() {
    printf '#!%s\necho "%s $*" >>"%s/calls"\n%s\n' "$(command -v bash)" "$(basename "$1")" "$scratch" "$2" >"$1"
    chmod +x "$1"
}
for script in scripts/format.sh scripts/tidy.sh scripts/tests/release_test.sh dist/tests/package_test.sh; do
    stub "$tree/$script" ""
done
stub "$scratch/bin/dpkg-query" "echo 'install ok installed'"
stub "$scratch/bin/apt-get" "exit 1"
stub "$scratch/bin/cpack" ""
# The planted failure: FAIL is "what preset", e.g. "build windows" or "ctest windows".
stub "$scratch/bin/cmake" '[ "$1" = --preset ] && mkdir -p "build/$2" 
[ "$1" = --build ] && [ "$FAIL" = "build $3" ] && exit 1; exit 0'
stub "$scratch/bin/ctest" 'if [ "$FAIL" = "ctest $2" ]; then echo "90% tests passed, 1 tests failed out of 10"; exit 8; fi
echo "100% tests passed, 0 tests failed out of 10"'

# case: FAIL, the status, the failed steps named at the end, the calls that must have been made.
cases=(
    "none|0||ctest --preset windows;ctest --preset windows-x86"
    "ctest windows|1|Tests: windows, under Wine|ctest --preset windows-x86;tidy.sh $tree/build/windows;package_test.sh rpm $tree/build/packages app"
    "build windows|1|Build: windows, its MSI and zip;clang-tidy: Windows (not run: the windows build failed);Tests: windows (not run: its build failed)|cmake --build --preset windows-x86;ctest --preset windows-x86"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r planted expected named calls <<<"$entry"
    rm -f "$scratch/calls"
    output=$(cd "$tree" && FAIL=$planted SMEKALON_CHECK_PART=fresh PATH="$scratch/bin:$PATH" ./check 2>&1 </dev/null)
    status=$?
    echo "--- planted: ${planted:-nothing}"
    echo "$output" | tail -n 8
    [ $status -eq "$expected" ] || fail "$planted: status $status, not $expected"
    IFS=';' read -r -a names <<<"$named"
    for name in "${names[@]}"; do
        sed -n '/^==> Summary/,$p' <<<"$output" | grep -qxF "    $name" || fail "${planted}: the end does not name '$name'"
    done
    [ $status -ne 0 ] || [ "$(tail -n 1 <<<"$output")" = "tests: 20 passed, 0 failed" ] ||
        fail "$planted: the run does not end with the tests' sum"
    for preset in windows windows-x86; do
        [[ "$planted" == *" $preset" ]] && continue
        sed -n '/^==> Summary/,$p' <<<"$output" | grep -qx "$preset: 100% tests passed, 0 tests failed out of 10" ||
            fail "$planted: no summary of the $preset tests at the end"
    done
    IFS=';' read -r -a wanted <<<"$calls"
    for call in "${wanted[@]}"; do
        grep -qxF "$call" "$scratch/calls" || fail "${planted:-nothing}: no call '$call'"
    done
done
finish
