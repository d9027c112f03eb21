# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Which files the project's checks look at, in a git checkout and in a source tree without git
# alike (an unpacked source tarball). For scripts that set $top, the project's top folder.
# shellcheck shell=bash

# Whether the project is a git checkout of its own (not a tree unpacked inside another one).
in_git_checkout() {
    local git_top
    git_top=$(git -C "$top" rev-parse --show-toplevel 2>/dev/null) &&
        [ "$(realpath "$git_top")" = "$(realpath "$top")" ]
}

# Prints the project's files that match the given patterns (each as `git ls-files` takes them:
# a * matches across folders), relative to the top, one a line: in a git checkout the files git
# has or would add (and has not deleted); in a source tree without git every file but the builds
# and the screenshots, which git ignores.
project_files() {
    if in_git_checkout; then
        local file
        git -C "$top" -c core.quotePath=off ls-files -co --exclude-standard -- "$@" |
            while IFS= read -r file; do [ -e "$top/$file" ] && printf '%s\n' "$file"; done
        return 0
    fi
    local pattern matches=()
    for pattern in "$@"; do
        matches+=(${matches[0]+-o} -path "./$pattern")
    done
    (cd "$top" && find . \( -path ./build -o -path ./shots -o -path ./.git \) -prune -o \
        -type f \( "${matches[@]}" \) -print | sed 's|^\./||' | LC_ALL=C sort)
}
