#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows Installer package as a school's administrator uses it, under Wine in a fresh
# prefix of its own: its tables, a silent install, the program starting from where it was put,
# the shortcut and the entry in Programs and Features, installing again, an upgrade, a refused
# downgrade and a silent removal that leaves nothing behind, in the prefix or outside it; a
# refusal on Windows older than 7 SP1, and the desktop icon only with DESKTOPSHORTCUT=1.
#   msi_test.sh PACKAGE.msi PREFIX WINE WINEARCH WINESERVER startprobe.exe VERSION
#               msi.sh ARCH smekalon.exe LICENSE.txt smekalon.ico STRIP
set -uo pipefail
msi=$1 prefix=$2 wine=$3 winearch=$4 wineserver=$5 probe=$6 version=$7 make_msi=$8
shift 8
arch=$1
failures=0
work=$(mktemp -d)

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
expect() { # expect WHAT ACTUAL EXPECTED
    if [ "$2" = "$3" ]; then echo "ok: $1"; else fail "$1: '$2', expected '$3'"; fi
}

# msiinfo writes a table's binary streams into files where it runs.
cd "$work"
# No menu entries or icons for the desktop: Wine's menu builder would write them into the home
# folder. The home is a scratch folder of the test's, which must stay empty.
export WINEPREFIX=$prefix WINEARCH=$winearch WINEDEBUG=-all
export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
export HOME=$work/home
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_STATE_HOME
mkdir -p "$HOME"
cleanup() {
    "$wineserver" -k 2>/dev/null # this test's own prefix only
    rm -rf "$prefix" "$work"
}
trap cleanup EXIT

property() { msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' -v p="$2" '$1 == p {print $2}'; }
summary() { msiinfo export "$1" _SummaryInformation | tr -d '\r' | awk -F'\t' -v p="$2" '$1 == p {print $2}'; }
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }
# The uninstall entries of the program, as "version|publisher" lines.
entries() {
    "$wine" reg export 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' \
        "$work/uninstall.reg" /y >/dev/null 2>&1 || return 0
    iconv -f utf-16 -t utf-8 "$work/uninstall.reg" | tr -d '\r' | awk '
        /^\[/ { if (name == "Смекалон") print version "|" publisher; name = version = publisher = "" }
        /^"DisplayName"=/ { name = substr($0, 16, length($0) - 16) }
        /^"DisplayVersion"=/ { version = substr($0, 19, length($0) - 19) }
        /^"Publisher"=/ { publisher = substr($0, 14, length($0) - 14) }
        END { if (name == "Смекалон") print version "|" publisher }'
}
leftovers() { find "$prefix/drive_c" \( -iname '*смекалон*' -o -iname 'smekalon*' \) -print; }
install() { # install PACKAGE [PROPERTY=VALUE...]
    "$wine" msiexec /i "$(windows_path "$1")" "${@:2}" /qn
    local s=$?
    "$wineserver" -w
    return $s
}
# The desktop icon, on the machine's desktop or on the user's.
desktop_icons() { find "$prefix/drive_c/users" -ipath '*/desktop/*' -name 'Смекалон.lnk' -print; }
# The Windows version Wine reports to the programs of the prefix started from now on.
windows_version() {
    if [ "$1" = default ]; then
        "$wine" reg delete 'HKCU\Software\Wine' /v Version /f >/dev/null 2>&1
    else
        "$wine" reg add 'HKCU\Software\Wine' /v Version /d "$1" /f >/dev/null 2>&1
    fi
    "$wineserver" -w
}

# The package's own tables.
case "$arch" in x64) platform=x64 ;; *) platform=Intel ;; esac
expect "product name" "$(property "$msi" ProductName)" "Смекалон"
expect "version" "$(property "$msi" ProductVersion)" "$version"
expect "manufacturer" "$(property "$msi" Manufacturer)" "Смекалон developers"
expect "language" "$(property "$msi" ProductLanguage)" 1049
expect "per machine" "$(property "$msi" ALLUSERS)" 1
expect "icon in Programs and Features" "$(property "$msi" ARPPRODUCTICON)" smekalon.ico
expect "platform and language" "$(summary "$msi" 7)" "$platform;1049"
expect "summary code page" "$(summary "$msi" 1)" 1251
expect "shortcut" "$(msiinfo export "$msi" Shortcut | tr -d '\r' | awk -F'\t' '$2 == "ProgramMenuFolder" {print $3 "|" $9}')" \
    "Смекалон|smekalon.ico"
expect "icon" "$(msiinfo export "$msi" Icon | tr -d '\r' | awk -F'\t' 'NR > 3 {print $1}')" smekalon.ico
# Windows 7 is VersionNT 601, its Service Pack 1 ServicePackLevel 1; later ones are 602 and up.
oldest=$(msiinfo export "$msi" LaunchCondition | tr -d '\r' | awk -F'\t' 'NR > 3 && /VersionNT/')
expect "launch condition: Windows 7 SP1 or later, or already installed" "${oldest%%$'\t'*}" \
    'Installed OR VersionNT > 601 OR (VersionNT = 601 AND ServicePackLevel >= 1)'
expect "its message, in Russian" "${oldest#*$'\t'}" \
    "Смекалону нужна Windows 7 с пакетом обновления 1 (SP1) или более новая Windows."
expect "the desktop icon's component only with DESKTOPSHORTCUT=1, and on removal" \
    "$(msiinfo export "$msi" Component | tr -d '\r' | awk -F'\t' '$1 == "DesktopShortcut" {print $5}')" \
    'DESKTOPSHORTCUT = "1" OR REMOVE = "ALL"'
expect "the desktop icon" \
    "$(msiinfo export "$msi" Shortcut | tr -d '\r' | awk -F'\t' '$2 == "DesktopFolder" {print $3 "|" $4}')" \
    "Смекалон|DesktopShortcut"

# A fresh prefix, with no display.
rm -rf "$prefix"
mkdir -p "$(dirname "$prefix")"
"$wine" wineboot --init >/dev/null 2>&1
"$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
"$wineserver" -w
# Wine links the user's desktop and documents to the home folder: folders of the prefix instead,
# so that a desktop icon stays inside it.
find "$prefix/drive_c/users" -mindepth 2 -maxdepth 2 -type l -print0 |
    while IFS= read -r -d '' link; do rm "$link" && mkdir "$link"; done

# Too old a Windows refuses it and is left as it was; Windows 7 (Wine's has Service Pack 1)
# takes it.
windows_version vista
install "$msi"
[ $? -ne 0 ] && echo "ok: refused on Windows Vista" || fail "installed on Windows Vista"
expect "nothing installed on Windows Vista" "$(entries)$(leftovers)" ""
windows_version win7
install "$msi"
expect "installed on Windows 7 SP1" $? 0
"$wine" msiexec /x "$(windows_path "$msi")" /qn
"$wineserver" -w
windows_version default
expect "removed again from Windows 7" "$(entries)$(leftovers)" ""

install "$msi"
expect "silent install" $? 0
expect "no desktop icon unless asked for" "$(desktop_icons)" ""
folder="$prefix/drive_c/Program Files/Смекалон"
[ -f "$folder/smekalon.exe" ] && [ -f "$folder/LICENSE.txt" ] && echo "ok: installed in Program Files" ||
    fail "nothing in $folder"
question=$("$wine" "$probe" 'C:\Program Files\Смекалон\smekalon.exe' | tr -d '\r' | head -n 1)
expect "the installed program starts on question 0" "$question" \
    "Стандарт компакт-дисков и дисководов, позволяющий осуществлять не только чтение, но и однократнуб запись данных на CD"
"$wineserver" -w
# Wine puts the shortcut in the per-user Start menu; Windows in the machine's.
[ -n "$(find "$prefix/drive_c" -name 'Смекалон.lnk')" ] && echo "ok: Start menu shortcut" ||
    fail "no shortcut"
expect "one entry in Programs and Features" "$(entries)" "$version|Смекалон developers"
before=$(md5sum <"$folder/smekalon.exe")

install "$msi"
expect "installing again" $? 0
expect "installing again leaves one entry" "$(entries)" "$version|Смекалон developers"
expect "installing again leaves the program" "$(md5sum <"$folder/smekalon.exe")" "$before"

# The same version built again on another day has new codes, and replaces it rather than
# adding a second.
SOURCE_DATE_EPOCH=$(date +%s) bash "$make_msi" "$work/again.msi" "$version" "$@"
[ "$(property "$work/again.msi" ProductCode)" != "$(property "$msi" ProductCode)" ] &&
    [ "$(summary "$work/again.msi" 9)" != "$(summary "$msi" 9)" ] &&
    echo "ok: a rebuild of another day has new product and package codes" ||
    fail "a rebuild of another day kept the product or the package code"
install "$work/again.msi" DESKTOPSHORTCUT=1
expect "the same version rebuilt" $? 0
[ -n "$(desktop_icons)" ] && echo "ok: a desktop icon with DESKTOPSHORTCUT=1: $(desktop_icons)" ||
    fail "no desktop icon with DESKTOPSHORTCUT=1"
expect "the same version rebuilt leaves one entry" "$(entries)" "$version|Смекалон developers"

# A newer version replaces this one.
IFS=. read -r major minor patch <<<"$version"
newer="$major.$minor.$((patch + 1))"
SOURCE_DATE_EPOCH=$(date +%s) bash "$make_msi" "$work/newer.msi" "$newer" "$@"
install "$work/newer.msi" DESKTOPSHORTCUT=1
expect "upgrade" $? 0
[ -n "$(desktop_icons)" ] && echo "ok: the desktop icon kept by an upgrade that asks for it" ||
    fail "no desktop icon after the upgrade"
expect "an upgrade leaves one entry" "$(entries)" "$newer|Смекалон developers"

# And an older one does not go over it.
install "$msi"
[ $? -ne 0 ] && echo "ok: a downgrade is refused" || fail "a downgrade was installed"
expect "a refused downgrade leaves the newer version" "$(entries)" "$newer|Смекалон developers"

"$wine" msiexec /x "$(windows_path "$work/newer.msi")" /qn
expect "silent removal" $? 0
"$wineserver" -w
expect "nothing left in Programs and Features" "$(entries)" ""
expect "no desktop icon left" "$(desktop_icons)" ""
expect "no file, folder or shortcut left" "$(leftovers)" ""

"$wineserver" -w
expect "nothing written outside the prefix" "$(cd "$HOME" && find . -mindepth 1 | sort)" ""

[ "$failures" -eq 0 ] && echo "all as expected" || echo "$failures wrong"
[ "$failures" -eq 0 ]
