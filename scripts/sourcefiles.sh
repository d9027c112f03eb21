# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Which files the project's checks look at, in a git checkout and in a source tree without git
# alike (an unpacked source tarball). For scripts that set $top, the project's top folder.
# shellcheck shell=bash

# Git on the project's checkout, whoever runs it: root (through su or sudo) reads a checkout that
# is an ordinary user's as the git checkout it is. Only this checkout is named safe, only for
# this command: no git configuration is changed.
project_git() {
    local real
    real=$(realpath "$top")
    git -c safe.directory="$real" -c safe.directory="$real/.git" -C "$top" "$@"
}

# Whether the project is a git checkout of its own (not a tree unpacked inside another one).
in_git_checkout() {
    local git_top
    git_top=$(project_git rev-parse --show-toplevel 2>/dev/null) &&
        [ "$(realpath "$git_top")" = "$(realpath "$top")" ]
}

# Makes DEST a repository whose HEAD is the checkout as it is: its last commit with what the
# working tree changes in it, and the files git does not know yet but does not ignore, as a
# commit with the last commit's time (so that builds of it have that epoch). Nothing is written
# into the checkout: DEST borrows the checkout's objects (an alternate) and keeps its own index
# and the new objects. Prints the commit.
snapshot_repository() {
    local dest=$1 objects head when tree commit
    objects=$(project_git rev-parse --path-format=absolute --git-common-dir)/objects &&
        head=$(project_git rev-parse HEAD) &&
        when=$(project_git log -1 --format='%ct %z') &&
        git init -q "$dest" &&
        printf '%s\n' "$objects" >"$dest/.git/objects/info/alternates" || return 1
    local exclude
    exclude=$(project_git rev-parse --path-format=absolute --git-path info/exclude)
    [ -f "$exclude" ] && cp "$exclude" "$dest/.git/info/exclude"
    local in_dest=(git --git-dir="$dest/.git" --work-tree="$top")
    "${in_dest[@]}" read-tree "$head" && "${in_dest[@]}" add -A &&
        tree=$("${in_dest[@]}" write-tree) || return 1
    if [ "$tree" = "$(git -C "$dest" rev-parse "$head^{tree}")" ]; then
        commit=$head
    else
        commit=$(GIT_AUTHOR_DATE=$when GIT_COMMITTER_DATE=$when GIT_AUTHOR_NAME=snapshot \
            GIT_AUTHOR_EMAIL=snapshot@invalid GIT_COMMITTER_NAME=snapshot \
            GIT_COMMITTER_EMAIL=snapshot@invalid \
            git -C "$dest" commit-tree "$tree" -p "$head" -m "The working tree") || return 1
    fi
    git -C "$dest" update-ref HEAD "$commit" && printf '%s\n' "$commit"
}

# Prints the project's files that match the given patterns (each as `git ls-files` takes them:
# a * matches across folders), relative to the top, one a line: in a git checkout the files git
# has or would add (and has not deleted); in a source tree without git every file but the builds
# and the screenshots, which git ignores.
project_files() {
    if in_git_checkout; then
        local file
        project_git -c core.quotePath=off ls-files -co --exclude-standard -- "$@" |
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
