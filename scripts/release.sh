#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds every file a release ships into OUTDIR, with their SHA256SUMS:
#   scripts/release.sh OUTDIR
# the source tarball, the .deb and the .rpm, for 64-bit and 32-bit Windows the program, its zip
# and its MSI, and the record of the build environment (smekalon-VERSION.buildinfo).
# With SMEKALON_SIGN_P12 (a PKCS#12 file) and SMEKALON_SIGN_PASS_FILE (a file holding its
# password) the Windows programs and packages are signed: strip, sign the program, zip it and
# make the MSI of the signed program, sign the MSI. SMEKALON_SIGN_TSA_URL adds a time stamp
# from that authority. SMEKALON_RELEASE_BUILD_DIR keeps the builds there (else a temporary
# directory); SOURCE_DATE_EPOCH, as for any build, else the last commit's time.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$top/scripts/sourcefiles.sh"
[ $# -eq 1 ] || { echo "usage: $0 OUTDIR" >&2; exit 2; }
out=$(realpath -m "$1")
mkdir -p "$out"
if [ -n "${SMEKALON_RELEASE_BUILD_DIR:-}" ]; then
    builds=$(realpath -m "$SMEKALON_RELEASE_BUILD_DIR")
    mkdir -p "$builds"
else
    builds=$(mktemp -d)
    trap 'rm -rf "$builds"' EXIT
fi
homepage=https://smekalon.invalid/

uncommitted=false
if [ -n "$(project_git status --porcelain 2>/dev/null)" ]; then
    uncommitted=true
    echo "release: the working tree has changes that are not committed; this release is not of a commit" >&2
fi

signing=false
if [ -n "${SMEKALON_SIGN_P12:-}" ] || [ -n "${SMEKALON_SIGN_PASS_FILE:-}" ]; then
    [ -f "${SMEKALON_SIGN_P12:-}" ] || { echo "release: SMEKALON_SIGN_P12 is not a file" >&2; exit 1; }
    [ -f "${SMEKALON_SIGN_PASS_FILE:-}" ] ||
        { echo "release: SMEKALON_SIGN_PASS_FILE is not a file" >&2; exit 1; }
    command -v osslsigncode >/dev/null || { echo "release: osslsigncode not found" >&2; exit 1; }
    signing=true
    if [ -z "${SMEKALON_SIGN_TSA_URL:-}" ]; then
        echo "release: no SMEKALON_SIGN_TSA_URL: the signatures carry no time stamp and lapse with the certificate"
    fi
else
    echo "release: no SMEKALON_SIGN_P12: nothing is signed"
fi

# Signs a Windows program or package in place. Without a time stamp the signing time is the
# release's epoch, so that the same key signs the same file into the same bytes.
sign() {
    local file=$1 when=()
    if [ -n "${SMEKALON_SIGN_TSA_URL:-}" ]; then
        when=(-ts "$SMEKALON_SIGN_TSA_URL")
    else
        when=(-time "$epoch")
    fi
    rm -f "$file.signed"
    osslsigncode sign -pkcs12 "$SMEKALON_SIGN_P12" -readpass "$SMEKALON_SIGN_PASS_FILE" \
        -h sha256 -n "Смекалон" -i "$homepage" "${when[@]}" -in "$file" -out "$file.signed" \
        >"$builds/sign.log" 2>&1 || { cat "$builds/sign.log" >&2; exit 1; }
    mv "$file.signed" "$file"
}

cache() { sed -n "s/^$2:[A-Z]*=//p" "$builds/$1/CMakeCache.txt"; }

made=()
# The presets' flags, but warnings stay warnings: the same program as ever (-Werror changes no
# byte of it), and a rebuild with a newer compiler that warns of something new still comes out.
# ./check's own builds, on this machine, have already failed on any warning.
for preset in default windows windows-x86; do
    echo "release: building $preset"
    build=$builds/$preset
    (cd "$top" && cmake --preset "$preset" -B "$build" -DBUILD_TESTING=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF \
        >"$builds/$preset.log" 2>&1 &&
        cmake --build "$build" >>"$builds/$preset.log" 2>&1) || { cat "$builds/$preset.log" >&2; exit 1; }
done
# The build's own epoch, for what is made here from its files.
epoch=$(sed -n 's/^set(CPACK_SMEKALON_SOURCE_DATE_EPOCH "\([0-9]*\)")$/\1/p' "$builds/default/CPackConfig.cmake")
[ -n "$epoch" ] || { echo "release: the build has no SOURCE_DATE_EPOCH" >&2; exit 1; }
export SOURCE_DATE_EPOCH=$epoch
version=$(cache default CMAKE_PROJECT_VERSION)

# The source the release is built from, as a distribution's packager takes it.
tarball=$("$top/scripts/source-tarball.sh" "$out" "$version")
made+=("$(basename "$tarball")")

packages=$builds/packages
rm -rf "$packages"
(cd "$builds/default" && cpack -G "DEB;RPM" -B "$packages" >"$builds/cpack.log" 2>&1) ||
    { cat "$builds/cpack.log" >&2; exit 1; }
for file in "$packages"/*.deb "$packages"/*.rpm; do
    cp "$file" "$out/"
    made+=("$(basename "$file")")
done

for preset in windows windows-x86; do
    build=$builds/$preset
    case "$preset" in windows) arch=x64 ;; *) arch=x86 ;; esac
    exe=smekalon-$version-$arch.exe
    "$(cache "$preset" CMAKE_STRIP)" -o "$out/$exe" "$build/win32/smekalon.exe"
    $signing && sign "$out/$exe"
    rm -rf "$packages"
    (cd "$build" && cpack -G ZIP -B "$packages" -D CPACK_SMEKALON_EXE="$out/$exe" >"$builds/cpack.log" 2>&1) ||
        { cat "$builds/cpack.log" >&2; exit 1; }
    zip=$(basename "$packages"/*.zip)
    cp "$packages/$zip" "$out/"
    msi=smekalon-$version-$arch.msi
    bash "$top/win32/installer/msi.sh" "$out/$msi" "$version" "$arch" "$out/$exe" \
        "$top/LICENSES/GPL-3.0-or-later.txt" "$build/win32/smekalon.ico" -
    $signing && sign "$out/$msi"
    made+=("$exe" "$zip" "$msi")
done
rm -rf "$packages"

# What the release was built with, as Debian's .buildinfo records it: the system, its
# architecture, the epoch, and every installed package at its version, so that a packager can
# rebuild on the same versions. Nothing of this run, no time or path, only the machine's state:
# the same machine gives the same record.
buildinfo=smekalon-$version.buildinfo
{
    echo "Format: 1.0"
    echo "Source: smekalon"
    echo "Version: $version"
    if commit=$(project_git rev-parse HEAD 2>/dev/null); then
        changed=""
        $uncommitted && changed=" (with changes not committed)"
        echo "Source-Commit: $commit$changed"
    fi
    origin=$(. /etc/os-release 2>/dev/null && echo "${PRETTY_NAME:-}")
    echo "Build-Origin: ${origin:-$(uname -s)}"
    if command -v dpkg >/dev/null; then
        native=$(dpkg --print-architecture)
        echo "Build-Architecture: $native"
        foreign=$(dpkg --print-foreign-architectures | LC_ALL=C sort | tr '\n' ' ')
        [ -n "$foreign" ] && echo "Build-Foreign-Architectures: ${foreign% }"
    else
        echo "Build-Architecture: $(uname -m)"
    fi
    echo "Environment:"
    echo " SOURCE_DATE_EPOCH=\"$epoch\""
    if command -v dpkg-query >/dev/null; then
        # name (= version), qualified by the architecture where it is a foreign one.
        echo "Installed-Build-Depends:"
        dpkg-query -W -f='${db:Status-Abbrev} ${Package} ${Architecture} ${Version}\n' |
            awk -v native="$native" '$1 == "ii" {
                name = ($3 == native || $3 == "all") ? $2 : $2 ":" $3
                print " " name " (= " $4 "),"
            }' | LC_ALL=C sort -u | sed '$s/,$//'
    fi
} >"$out/$buildinfo"
command -v dpkg-query >/dev/null ||
    echo "release: no dpkg-query: $buildinfo names no installed package" >&2
made+=("$buildinfo")

(cd "$out" && printf '%s\n' "${made[@]}" | LC_ALL=C sort | xargs sha256sum >SHA256SUMS)
echo "release: $out"
cat "$out/SHA256SUMS"
