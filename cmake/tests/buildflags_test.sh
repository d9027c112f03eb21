#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's hardening flags are the presets' choice: on in the default preset, off in the
# sanitizer's and in a bare build; where on, they come on top of the caller's flags, bring no
# -O or -g of their own, and _FORTIFY_SOURCE only where the build type optimises. Warnings are
# errors in the presets ./check builds (the Windows ones too, where mingw-w64 is installed),
# never in a bare build or in the play preset; and the play preset, as its own tests are left
# to it, configures no test and looks for no GoogleTest. Reads the compile and link commands of
# scratch configurations, built no further.
#   cmake/tests/buildflags_test.sh CMAKE
cmake=$1
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/tests/shelltest.sh"

common=(-DBUILD_TESTING=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON)
# The options of each configuration, into arguments; the source folder's name may hold a space.
options() {
    case $1 in
    bare) arguments=(-S "$top" -G Ninja) ;;
    debug) arguments=(-S "$top" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSMEKALON_HARDENING=ON) ;;
    release)
        arguments=(-S "$top" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSMEKALON_HARDENING=ON
                   -DCMAKE_CXX_FLAGS=-DFROM_THE_DISTRIBUTION)
        ;;
    preset) arguments=(--preset default) ;;
    # As ./play configures it: BUILD_TESTING as the preset has it.
    play) arguments=(--preset play -DCMAKE_EXPORT_COMPILE_COMMANDS=ON) ;;
    *) arguments=(--preset "$1") ;;
    esac
    [ "$1" = play ] || arguments+=("${common[@]}")
}
names=(bare debug release preset asan bench play)
# The Windows presets where their cross compilers are there.
for name in windows windows-x86; do
    target=x86_64-w64-mingw32
    [ $name = windows-x86 ] && target=i686-w64-mingw32
    if command -v $target-g++-posix >/dev/null; then
        names+=("$name")
    else
        echo "no $target-g++-posix: the $name preset's flags are not read"
    fi
done
for name in "${names[@]}"; do
    options "$name"
    (cd "$top" && "$cmake" "${arguments[@]}" -B "$scratch/$name" >"$scratch/$name.log" 2>&1) &
done
wait
for name in "${names[@]}"; do
    [ -f "$scratch/$name/compile_commands.json" ] || { cat "$scratch/$name.log"; fail "$name: not configured"; }
done

# The compile command of the program's main.cpp, one word a line; its link command.
# The command is the line before its file's; a path with a space in it comes quoted, \"like
# this\", and splits into words that are no option.
compile() {
    local main=qt
    [[ $1 == windows* ]] && main=win32
    grep -B1 "\"file\": \"[^\"]*/$main/main\\.cpp\"" "$scratch/$1/compile_commands.json" |
        grep '"command": ' | tr ' ' '\n'
}
link() { grep -A3 '^build qt/smekalon:' "$scratch/$1/build.ninja" | grep 'LINK_FLAGS'; }
has() { grep -qx -e "$2" <<<"$(compile "$1")"; }
expect_hardened() {
    local option
    for option in -fstack-protector-strong -Wformat -Werror=format-security; do
        has "$1" "$option" || fail "$1: no $option"
    done
    link "$1" | grep -q -- '-Wl,-z,relro -Wl,-z,now' || fail "$1: not linked with full RELRO: $(link "$1")"
}
expect_plain() {
    has "$1" -fstack-protector-strong && fail "$1: hardening flags in $(compile "$1" | tr '\n' ' ')"
    has "$1" '-D_FORTIFY_SOURCE=.*' && fail "$1: _FORTIFY_SOURCE"
    link "$1" | grep -q -- '-z,relro' && fail "$1: linked with dpkg-buildflags' LDFLAGS"
}
# The -O and -g options, which only the build type and the caller give.
optimisation() { compile "$1" | grep -e '^-O' -e '^-g' | tr '\n' ' '; }
expect_optimisation() {
    [ "$(optimisation "$1")" = "$2" ] || fail "$1: -O and -g '$(optimisation "$1")', expected '$2'"
}

expect_plain bare
expect_optimisation bare ""
expect_plain asan

expect_hardened debug
expect_optimisation debug "-g "
has debug '-D_FORTIFY_SOURCE=.*' && fail "debug: _FORTIFY_SOURCE without optimisation"

expect_hardened release
expect_optimisation release "-O2 -g "
has release -D_FORTIFY_SOURCE=2 || fail "release: no -D_FORTIFY_SOURCE=2"
has release -DFROM_THE_DISTRIBUTION || fail "release: the caller's CMAKE_CXX_FLAGS were lost"

expect_hardened preset
expect_optimisation preset "-O2 -g "
has preset -D_FORTIFY_SOURCE=2 || fail "preset: no -D_FORTIFY_SOURCE=2"

# Warnings as errors: the whole -Werror, not only the hardening flags' -Werror=format-security.
for name in "${names[@]}"; do
    case $name in
    preset | asan | bench | windows*)
        has "$name" -Werror || fail "$name: warnings are not errors: $(compile "$name" | tr '\n' ' ')"
        ;;
    *) has "$name" -Werror && fail "$name: warnings are errors, as a packager's or novice's build must not have them" ;;
    esac
done

# The play preset builds the program alone: no test target, no GoogleTest looked for (a system
# without it must configure).
grep -q '^BUILD_TESTING:BOOL=OFF$' "$scratch/play/CMakeCache.txt" ||
    fail "play: BUILD_TESTING is $(sed -n 's/^BUILD_TESTING:[A-Z]*=//p' "$scratch/play/CMakeCache.txt")"
programs=$(sed -n 's/^build \([^ :]*\).*: CXX_EXECUTABLE_LINKER.*/\1/p' "$scratch/play/build.ninja" | tr '\n' ' ')
[ "$programs" = "qt/smekalon " ] || fail "play: builds the programs '$programs', not qt/smekalon alone"
grep -q '^GTest_DIR' "$scratch/play/CMakeCache.txt" && fail "play: looks for GoogleTest"
finish
