#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A release is what anyone rebuilds from the same source, bit for bit, and its signatures hold:
# - two releases of the tree (as committed, with what the working tree changes in it), from two
#   clones in different directories, at different times, under umask 022 and 002 and in UTC
#   and Asia/Vladivostok, one built where the presets build and one elsewhere: every file and
#   the build's own MSI compared byte for byte, a difference shown by diffoscope;
# - then, with a throwaway self-signed certificate, a signed release from the second one's
#   builds: each program and package verified, the zips and MSIs holding the signed program,
#   the same bytes when signed again, and the signed 64-bit MSI installed under Wine, in a
#   prefix of its own, starting on question 0.
#   scripts/tests/release_test.sh [startprobe.exe]   (default: the windows preset's)
set -uo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
probe=${1:-$top/build/windows/win32/installer/startprobe.exe}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/smekalon-release.XXXXXX")
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
prefix=$scratch/wineprefix
failures=0
started=$(date +%s)

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
ok() { echo "ok: $*"; }
cleanup() {
    [ -d "$prefix" ] && WINEPREFIX=$prefix "$wineserver" -k 2>/dev/null # this test's own prefix
    rm -rf "$scratch"
}
trap cleanup EXIT

# Shows how two files differ: diffoscope's first lines, or the first differing bytes.
show_difference() {
    if command -v diffoscope >/dev/null; then
        diffoscope --no-progress --text - "$1" "$2" 2>&1 | head -n 40
    else
        cmp -l "$1" "$2" | head -n 20
    fi
}
same() { # same WHAT FILE1 FILE2
    if [ ! -f "$2" ] || [ ! -f "$3" ]; then
        fail "$1: $([ -f "$2" ] || echo "$2") $([ -f "$3" ] || echo "$3") missing"
    elif cmp -s "$2" "$3"; then
        ok "$1"
    else
        fail "$1 differs"
        show_difference "$2" "$3"
    fi
}

# The tree as a commit with the last commit's time, so that both clones have its epoch, with the
# files git does not know yet but does not ignore; made in scratch, never written into the
# checkout, whoever runs this (see snapshot_repository).
source "$top/scripts/sourcefiles.sh"
snapshot=$(snapshot_repository "$scratch/snapshot") || { fail "a snapshot of $top"; exit 1; }
clone() {
    git clone -q --shared --no-checkout "$scratch/snapshot" "$1" && git -C "$1" checkout -q --detach "$snapshot"
}

release() { # release LOG SCRIPT OUTDIR, with the caller's environment
    local begun=$SECONDS
    if "$2" "$3" >"$1" 2>&1; then
        echo "release into $3: $((SECONDS - begun)) s"
    else
        cat "$1"
        fail "release into $3"
        return 1
    fi
}

one=$scratch/one/src
another=$scratch/another/place/smekalon
clone "$one" && clone "$another" || { fail "cloning $top"; exit 1; }
# unset: the builds find the epoch themselves, from the clone's last commit.
(unset SOURCE_DATE_EPOCH SMEKALON_SIGN_P12 SMEKALON_SIGN_PASS_FILE SMEKALON_SIGN_TSA_URL
    umask 022
    export TZ=UTC SMEKALON_RELEASE_BUILD_DIR=$one/build
    release "$scratch/one.log" "$one/scripts/release.sh" "$scratch/one/out") || exit 1
(unset SOURCE_DATE_EPOCH SMEKALON_SIGN_P12 SMEKALON_SIGN_PASS_FILE SMEKALON_SIGN_TSA_URL
    umask 002
    export TZ=Asia/Vladivostok SMEKALON_RELEASE_BUILD_DIR=$scratch/another/builds
    release "$scratch/another.log" "$another/scripts/release.sh" "$scratch/another/out") || exit 1

files=$(awk '{print $2}' "$scratch/one/out/SHA256SUMS")
[ "$(wc -l <<<"$files")" -eq 10 ] || fail "the release has not 10 files: $files"
grep -q "nothing is signed" "$scratch/one.log" && ok "a release without a key says it signs nothing" ||
    fail "a release without a key did not say so"
for file in $files; do
    same "$file rebuilt" "$scratch/one/out/$file" "$scratch/another/out/$file"
done
same "SHA256SUMS rebuilt" "$scratch/one/out/SHA256SUMS" "$scratch/another/out/SHA256SUMS"
(cd "$scratch/one/out" && sha256sum --quiet -c SHA256SUMS) && ok "SHA256SUMS" || fail "SHA256SUMS"

# The record of the build environment: listed in SHA256SUMS (rebuilt the same, above), naming
# this machine's architecture, the build's epoch, every installed package, and among them the
# packages of the tools the builds ran, each at the version dpkg has.
record=$scratch/one/out/$(grep -x 'smekalon-.*\.buildinfo' <<<"$files")
if [ -f "$record" ]; then
    native=$(dpkg --print-architecture)
    field() { sed -n "s/^$1: //p" "$record"; }
    [ "$(field Build-Architecture)" = "$native" ] || fail "the record's architecture: '$(field Build-Architecture)'"
    built_epoch=$(sed -n 's/^set(CPACK_SMEKALON_SOURCE_DATE_EPOCH "\([0-9]*\)")$/\1/p' "$one/build/default/CPackConfig.cmake")
    grep -qx " SOURCE_DATE_EPOCH=\"$built_epoch\"" "$record" || fail "the record has not the epoch $built_epoch"
    listed=$(sed -n 's/^ \([^ ]*\) (= \([^)]*\)),\?$/\1 \2/p' "$record")
    installed=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | grep -c '^ii ')
    [ "$(wc -l <<<"$listed")" -eq "$installed" ] ||
        fail "the record lists $(wc -l <<<"$listed") packages, dpkg has $installed installed"
    # The compiler each release build ran, the programs it found (outside the source), cmake,
    # osslsigncode, Qt's files and mingw-w64's Windows libraries: the package of each.
    tools=("$(command -v cmake)" "$(command -v osslsigncode)" /usr/lib/"$(gcc -print-multiarch)"/libQt6Core.so.6
           /usr/x86_64-w64-mingw32/lib/libkernel32.a /usr/i686-w64-mingw32/lib/libkernel32.a)
    for preset in default windows windows-x86; do
        cache=$one/build/$preset/CMakeCache.txt
        mapfile -t -O ${#tools[@]} tools < <(sed -n 's/^[A-Za-z0-9_]*:FILEPATH=\(\/.*\)$/\1/p' "$cache" |
            grep -v "^$one/")
        tools+=("$(sed -n 's/^Qt6Core_DIR:PATH=//p' "$cache")/Qt6CoreConfig.cmake"
                "$(sed -n 's/^ *"command": "\([^ ]*\) .*/\1/p;T;q' "$one/build/$preset/compile_commands.json")")
    done
    owners=()
    for tool in "${tools[@]}"; do
        [ -e "$tool" ] || continue
        owner=$(dpkg -S "$(realpath "$tool")" 2>/dev/null || dpkg -S "$tool" 2>/dev/null) ||
            { fail "no package has $tool"; continue; }
        owners+=("${owner%%: *}")
    done
    for package in $(printf '%s\n' "${owners[@]}" | tr ', ' '\n\n' | sed "s/:$native\$//" | LC_ALL=C sort -u); do
        # An unqualified name is the native architecture's (or all's) package.
        dpkg_version=$(dpkg-query -W -f='${Architecture} ${Version}\n' "$package" |
            awk -v native="$native" -v name="$package" 'name ~ /:/ || $1 == native || $1 == "all" {print $2}')
        if grep -qx "$package $dpkg_version" <<<"$listed"; then
            ok "the record has $package $dpkg_version"
        else
            fail "the record has $package at '$(awk -v p="$package" '$1 == p {print $2}' <<<"$listed")', dpkg $dpkg_version"
        fi
    done
    for package in g++-12 g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix mingw-w64-x86-64-dev \
        qt6-base-dev libqt6core6 cmake librsvg2-bin wixl osslsigncode; do
        printf '%s\n' "${owners[@]}" | tr ', ' '\n\n' | grep -q "^$package\(:\|$\)" ||
            fail "no tool of the build is from $package"
    done
    grep -n -e "$scratch" -e /tmp "$record" && fail "the record names a path of this run"
else
    fail "the release has no record of its build environment: $files"
fi
# The source tarball holds the tree the release was built from, each file as it is there.
tarball=$(ls "$scratch"/one/out/smekalon-*.tar.gz)
name=$(basename "$tarball" .tar.gz)
mkdir "$scratch/unpacked"
tar -xzf "$tarball" -C "$scratch/unpacked"
if [ "$(cd "$scratch/unpacked/$name" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)" = \
    "$(git -C "$one" ls-files -co --exclude-standard | LC_ALL=C sort)" ] &&
    diff -r --exclude=build --exclude=.git "$one" "$scratch/unpacked/$name" >/dev/null; then
    ok "the source tarball holds the tree it was built from, in $name/"
else
    fail "the source tarball is not the tree it was built from"
    diff -r --brief --exclude=build --exclude=.git "$one" "$scratch/unpacked/$name" | head -n 20
fi
for arch in x64 x86; do
    msi=$(cd "$scratch/one/out" && ls smekalon-*-$arch.msi)
    preset=windows
    [ $arch = x86 ] && preset=windows-x86
    same "the $arch MSI of the build is the release's" "$one/build/$preset/$msi" "$scratch/another/out/$msi"
done

# A throwaway code-signing certificate; its password only ever in a file.
keys=$scratch/keys
mkdir -m 700 "$keys"
head -c 24 /dev/urandom | base64 >"$keys/password"
password=$(cat "$keys/password")
openssl req -x509 -newkey rsa:3072 -nodes -keyout "$keys/key.pem" -out "$keys/cert.pem" -days 2 \
    -subj "/CN=Smekalon throwaway test signer" -addext keyUsage=critical,digitalSignature \
    -addext extendedKeyUsage=critical,codeSigning >/dev/null 2>&1 &&
    openssl pkcs12 -export -inkey "$keys/key.pem" -in "$keys/cert.pem" -out "$keys/sign.p12" \
        -passout "file:$keys/password" || { fail "making a certificate"; exit 1; }

for out in signed signed-again; do
    (unset SOURCE_DATE_EPOCH SMEKALON_SIGN_TSA_URL
        export SMEKALON_SIGN_P12=$keys/sign.p12 SMEKALON_SIGN_PASS_FILE=$keys/password
        export SMEKALON_RELEASE_BUILD_DIR=$scratch/another/builds
        release "$scratch/$out.log" "$another/scripts/release.sh" "$scratch/$out") || exit 1
done
log=$scratch/signed.log
[ "$(grep -c 'lapse with the certificate' "$log")" -eq 1 ] &&
    ok "without a time stamp authority it says once that the signatures lapse" ||
    fail "the note on signatures without a time stamp, $(grep -c 'lapse' "$log") times"
grep -qF "$password" "$log" "$scratch/signed-again.log" && fail "the password was printed"
grep -rqF "$password" "$scratch/signed" "$scratch/another/builds" && fail "the password was stored"
for file in $files; do
    same "$file signed again with the same time" "$scratch/signed/$file" "$scratch/signed-again/$file"
done
(cd "$scratch/signed" && sha256sum --quiet -c SHA256SUMS) && ok "SHA256SUMS of the signed release" ||
    fail "SHA256SUMS of the signed release"

verify() { # verify WHAT FILE
    local report
    if report=$(osslsigncode verify -CAfile "$keys/cert.pem" -in "$2" 2>&1) &&
        grep -q '^Signature verification: ok' <<<"$report" &&
        grep -q 'Text description: Смекалон' <<<"$report" &&
        grep -q 'URL description: https://smekalon.invalid/' <<<"$report" &&
        grep -q 'Message digest algorithm *: SHA256' <<<"$report"; then
        ok "$1 signed, with the name, the link and SHA-256"
    else
        fail "$1 not signed as it should be"
        echo "$report" | head -n 30
    fi
}
# Puts the signature of a signed file on an unsigned one.
attach() { # attach SIGNED UNSIGNED OUT
    rm -f "$3" "$scratch/signature.p7"
    osslsigncode extract-signature -in "$1" -out "$scratch/signature.p7" >/dev/null 2>&1 &&
        osslsigncode attach-signature -CAfile "$keys/cert.pem" -sigin "$scratch/signature.p7" \
            -in "$2" -out "$3" >/dev/null 2>&1 || fail "attaching the signature of $1 to $2"
}
epoch=$(sed -n 's/^set(CPACK_SMEKALON_SOURCE_DATE_EPOCH "\([0-9]*\)")$/\1/p' "$one/build/default/CPackConfig.cmake")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$one/build/default/CMakeCache.txt")
for file in $files; do
    case "$file" in
    *.tar.gz | *.deb | *.rpm | *.buildinfo) same "$file is not signed" "$scratch/one/out/$file" "$scratch/signed/$file" ;;
    *.exe)
        verify "$file" "$scratch/signed/$file"
        attach "$scratch/signed/$file" "$scratch/one/out/$file" "$scratch/attached.exe"
        same "$file is the rebuilt program with the release's signature" "$scratch/attached.exe" "$scratch/signed/$file"
        ;;
    *.msi)
        verify "$file" "$scratch/signed/$file"
        exe=${file%.msi}.exe
        rm -rf "$scratch/extracted"
        mkdir "$scratch/extracted"
        (cd "$scratch/extracted" && msiextract "$scratch/signed/$file" >/dev/null)
        same "$file holds the signed program" "$(find "$scratch/extracted" -name smekalon.exe)" "$scratch/signed/$exe"
        # Rebuilt from the signed program, as README says, with the release's signature.
        arch=${file%.msi}
        arch=${arch##*-}
        preset=windows
        [ "$arch" = x86 ] && preset=windows-x86
        SOURCE_DATE_EPOCH=$epoch bash "$one/win32/installer/msi.sh" "$scratch/rebuilt.msi" "$version" "$arch" \
            "$scratch/signed/$exe" "$one/LICENSES/GPL-3.0-or-later.txt" "$one/build/$preset/win32/smekalon.ico" -
        attach "$scratch/signed/$file" "$scratch/rebuilt.msi" "$scratch/attached.msi"
        same "$file is the MSI rebuilt of the signed program with the release's signature" \
            "$scratch/attached.msi" "$scratch/signed/$file"
        ;;
    *.zip)
        arch=x64
        [[ $file == *win32* ]] && arch=x86
        unzip -p "$scratch/signed/$file" smekalon.exe >"$scratch/zipped.exe"
        same "$file holds the signed program" "$scratch/zipped.exe" "$(ls "$scratch"/signed/smekalon-*-$arch.exe)"
        ;;
    esac
done

# The signed package as a school's administrator installs it, and the program it installs.
if [ -x "$wine" ] && [ -f "$probe" ]; then
    export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
    "$wine" wineboot --init >/dev/null 2>&1
    "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
    "$wineserver" -w
    msi=$(ls "$scratch"/signed/smekalon-*-x64.msi)
    "$wine" msiexec /i "$(printf 'Z:%s' "$msi" | tr / '\\')" /qn
    status=$?
    "$wineserver" -w
    [ $status -eq 0 ] && ok "the signed MSI installs silently" || fail "the signed MSI: msiexec $status"
    question=$("$wine" "$probe" 'C:\Program Files\Смекалон\smekalon.exe' | tr -d '\r' | head -n 1)
    [ "$question" = "Стандарт компакт-дисков и дисководов, позволяющий осуществлять не только чтение, но и однократнуб запись данных на CD" ] &&
        ok "the installed signed program starts on question 0" ||
        fail "the installed signed program shows '$question'"
    "$wineserver" -w
else
    fail "no $wine or no $probe (build the windows preset with its tests first)"
fi

echo "release test: $(($(date +%s) - started)) s"
[ "$failures" -eq 0 ] && echo "all as expected" || echo "$failures wrong"
[ "$failures" -eq 0 ]
