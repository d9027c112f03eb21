#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's hardening flags are the presets' choice: on in the default preset, off in the
# sanitizer's and in a bare build; where on, they come on top of the caller's flags, bring no
# -O or -g of their own, and _FORTIFY_SOURCE only where the build type optimises. Reads the
# compile and link commands of scratch configurations, built no further.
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
    asan) arguments=(--preset asan) ;;
    esac
}
names=(bare debug release preset asan)
for name in "${names[@]}"; do
    options "$name"
    (cd "$top" && "$cmake" "${arguments[@]}" -B "$scratch/$name" "${common[@]}" \
        >"$scratch/$name.log" 2>&1) &
done
wait
for name in "${names[@]}"; do
    [ -f "$scratch/$name/compile_commands.json" ] || { cat "$scratch/$name.log"; fail "$name: not configured"; }
done

# The compile command of the program's main.cpp, one word a line; its link command.
# The command is the line before its file's; a path with a space in it comes quoted, \"like
# this\", and splits into words that are no option.
compile() {
    grep -B1 '"file": "[^"]*/qt/main\.cpp"' "$scratch/$1/compile_commands.json" | grep '"command": ' |
        tr ' ' '\n'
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

finish
