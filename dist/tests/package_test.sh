#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the .deb or the .rpm from a finished build, checks that everything a desktop needs is
# in its place, that the package names what the program loads at run time, and that lintian or
# rpmlint has nothing to say against it.
#   package_test.sh deb|rpm BUILD_DIR APP_ID
set -euo pipefail
kind=$1
build=$2
app_id=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

generator=${kind^^}
cpack -G "$generator" --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; exit 1; }
package=$(ls "$scratch"/out/*."$kind")
echo "package: $(basename "$package")"

status=0
fail() { echo "FAILED: $*"; status=1; }

mkdir "$scratch/root"
if [ "$kind" = deb ]; then
    dpkg-deb -x "$package" "$scratch/root"
    [[ $(basename "$package") =~ ^smekalon_[0-9.]+_[a-z0-9]+\.deb$ ]] || fail "file name"
    depends=$(dpkg-deb -f "$package" Depends)
    recommends=$(dpkg-deb -f "$package" Recommends)
    # The libraries it links, the platform plugin it loads, its font and Qt's Russian texts.
    for dependency in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-liberation2 libc6 \
        qt6-translations-l10n; do
        grep -q -E "(^|[ ,|])$dependency( |,|$)" <<<"$depends" || fail "no dependency on $dependency"
    done
    for recommended in qt6-wayland; do
        grep -q -E "(^|[ ,|])$recommended( |,|$)" <<<"$recommends" || fail "does not recommend $recommended"
    done
    # Errors and warnings fail; so do the informational tags, none of which is expected.
    lintian --pedantic --info --display-info --tag-display-limit 0 --fail-on error,warning,info,pedantic \
        "$package" || fail "lintian"
else
    (cd "$scratch/root" && rpm2cpio "$package" | cpio -idm --quiet)
    [[ $(basename "$package") =~ ^smekalon-[0-9.]+-[0-9]+\.[a-z0-9_]+\.rpm$ ]] || fail "file name"
    info=$(rpm -qip "$package" 2>/dev/null)
    grep -q '^License *: GPL-3.0-or-later' <<<"$info" || fail "licence"
    grep -q '^URL *: https://' <<<"$info" || fail "URL"
    grep -q 'A small desktop quiz in Russian' <<<"$info" || fail "description"
    requires=$(rpm -qp --requires "$package" 2>/dev/null)
    for requirement in qt6-qtbase-gui 'libQt6Widgets.so.6()(64bit)' 'font(liberationsans)' \
        qt6-qttranslations; do
        grep -qF "$requirement" <<<"$requires" || fail "no requirement of $requirement"
    done
    # Only the package's own directories are owned, never the system's shared ones.
    owned=$(rpm -qlp "$package" 2>/dev/null)
    for shared in /usr/share/icons /usr/share/man /usr/share/man/man1 /usr/share/applications /usr/bin; do
        grep -qx "$shared" <<<"$owned" && fail "owns $shared"
    done
    # Packages built here are never signed; every other error counts.
    rpmlint "$package" >"$scratch/rpmlint.log" 2>&1 || true
    cat "$scratch/rpmlint.log"
    grep -E '^[^ ]+: E: ' "$scratch/rpmlint.log" | grep -v -E 'E: no-signature' && fail "rpmlint errors"
fi

for file in usr/bin/smekalon \
    "usr/share/applications/$app_id.desktop" \
    "usr/share/metainfo/$app_id.metainfo.xml" \
    "usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
    usr/share/man/man1/smekalon.1.gz \
    usr/share/man/ru/man1/smekalon.1.gz \
    usr/share/doc/smekalon/copyright \
    usr/share/doc/smekalon/changelog.gz; do
    [ -e "$scratch/root/$file" ] || fail "missing: /$file"
done
[ -x "$scratch/root/usr/bin/smekalon" ] || fail "not executable: /usr/bin/smekalon"
# lintian's override belongs to the .deb alone.
override=usr/share/lintian/overrides/smekalon
if [ "$kind" = deb ]; then
    [ -f "$scratch/root/$override" ] || fail "missing: /$override"
else
    [ -z "$(find "$scratch/root" -path '*lintian*' -print -quit)" ] || fail "lintian's files in the RPM"
fi
exit $status
