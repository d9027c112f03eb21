#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Windows Installer package with wixl, in Russian:
#   msi.sh OUT.msi VERSION x64|x86 smekalon.exe LICENSE.txt smekalon.ico STRIP
# STRIP "-" packs smekalon.exe as it is (a release's, stripped and signed).
# The same inputs and SOURCE_DATE_EPOCH give the same package, bit for bit: its times are that
# epoch (the current time without one), and its package and product codes a hash of everything
# that goes into it, so that any change still gets new codes, as an upgrade needs.
# wixl writes every text into a database of code page 0, where the Cyrillic ones come out
# empty. So it gets ASCII tokens for them; then the database's code page is set to 1251 and
# each table holding a token is imported again with the real text, which msitools converts.
set -euo pipefail
out=$(realpath -m "$1") version=$2 arch=$3 exe=$4 licence=$5 icon=$6 strip=$7
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
epoch=${SOURCE_DATE_EPOCH:-$(date +%s)}
# msitools read and write the package's times as local time.
export TZ=UTC

declare -A texts=(
    [NAME]="Смекалон"
    [PUBLISHER]="Смекалон developers"
    [DOWNGRADE]="Уже установлена более новая версия Смекалона. Чтобы поставить эту, сначала удалите ту."
    [OLDWINDOWS]="Смекалону нужна Windows 7 с пакетом обновления 1 (SP1) или более новая Windows."
)
# What the program runs on: Windows 7 (VersionNT 601) from its Service Pack 1, or any later
# one. Installed: an installed copy can still be removed or repaired.
oldest_windows='Installed OR VersionNT > 601 OR (VersionNT = 601 AND ServicePackLevel >= 1)'
# The desktop icon's component goes in only when asked for on the command line. A component
# whose condition is false is left alone, on removal too: there it must hold.
desktop_condition='DESKTOPSHORTCUT = "1" OR REMOVE = "ALL"'
# wixl takes its files by names relative to where it runs.
# The program as shipped: stripped.
if [ "$strip" = - ]; then
    cp "$exe" "$work/smekalon.exe"
else
    "$strip" -o "$work/smekalon.exe" "$exe"
fi
cp "$licence" "$work/LICENSE.txt"
cp "$icon" "$work/smekalon.ico"
# The cabinet keeps the files' times.
touch -d "@$epoch" "$work/smekalon.exe" "$work/LICENSE.txt" "$work/smekalon.ico"

# A GUID from a hash of the package's whole input, told apart by a word: version 5's layout.
inputs=$(printf '%s\n' "$version" "$arch" "$epoch" &&
    cd "$work" && sha256sum smekalon.exe LICENSE.txt smekalon.ico &&
    cd "$here" && sha256sum smekalon.wxs msi.sh)
guid() {
    local hex
    hex=$(printf '%s\n%s' "$1" "$inputs" | sha256sum | tr 'a-f' 'A-F')
    local variant=${hex:16:1}
    variant=$(printf '%X' $(((16#$variant & 3) | 8)))
    printf '%s-%s-5%s-%s%s-%s' "${hex:0:8}" "${hex:8:4}" "${hex:13:3}" "$variant" "${hex:17:3}" "${hex:20:12}"
}
product_code=$(guid product)
package_code=$(guid package)
when=$(date -u -d "@$epoch" '+%Y/%m/%d %H:%M:%S')

(cd "$work" && wixl -a "$arch" -o package.msi -D Arch="$arch" -D Version="$version" \
    -D ProductCode="$product_code" \
    -D Exe=smekalon.exe -D Licence=LICENSE.txt -D Icon=smekalon.ico \
    -D Homepage=https://smekalon.invalid/ \
    -D Name=@NAME@ -D Publisher=@PUBLISHER@ -D Downgrade=@DOWNGRADE@ \
    "$here/smekalon.wxs" 2>&1) | { grep -v 'builder.vala:699: unimplemented' || true; } >&2
[ -f "$work/package.msi" ] || { echo "msi.sh: wixl made no package" >&2; exit 1; }

# msiinfo writes a table's binary streams into files where it runs: here, not anywhere else.
cd "$work"
printf '\r\n\r\n1251\t_ForceCodepage\r\n' >"$work/_ForceCodepage.idt"
msibuild "$work/package.msi" -i "$work/_ForceCodepage.idt"
while read -r table; do
    case "$table" in _ForceCodepage | _Validation) continue ;; esac
    msiinfo export "$work/package.msi" "$table" >"$work/$table.idt"
    if [ "$table" = _SummaryInformation ]; then
        # Its strings in code page 1251 too; Russian, and the platform Windows Installer checks
        # before installing; the package code; made and saved at the epoch.
        case "$arch" in x64) platform=x64 ;; *) platform=Intel ;; esac
        sed -i -e 's/^1\t[0-9]*\r$/1\t1251\r/' -e "s/^7\t[^\r]*\r\$/7\t$platform;1049\r/" \
            -e "s/^9\t[^\r]*\r\$/9\t{$package_code}\r/" \
            -e "s|^\(1[23]\)\t[^\r]*\r\$|\1\t$when\r|" "$work/$table.idt"
    elif [ "$table" = LaunchCondition ]; then
        printf '%s\t@OLDWINDOWS@\r\n' "$oldest_windows" >>"$work/$table.idt"
    elif [ "$table" = Component ]; then
        sed -i "s/^\(DesktopShortcut\t[^\t]*\t[^\t]*\t[^\t]*\t\)\t/\1$desktop_condition\t/" "$work/$table.idt"
    elif [ "$table" = Property ]; then
        # A public property that reaches the installation's server side, as a command line's does.
        sed -i 's/^\(SecureCustomProperties\t[^\r]*\)\r$/\1;DESKTOPSHORTCUT\r/' "$work/$table.idt"
    elif [ "$table" = Upgrade ]; then
        # The row that finds older versions finds this one too (VersionMaxInclusive).
        sed -i 's/^\([^\t]*\t\t[^\t]*\t[^\t]*\t\)1\(\t[^\t]*\tWIX_UPGRADE_DETECTED\)/\1513\2/' "$work/$table.idt"
    elif ! grep -q '@[A-Z]*@' "$work/$table.idt"; then
        continue
    fi
    for key in "${!texts[@]}"; do
        sed -i "s|@${key}@|${texts[$key]}|g" "$work/$table.idt"
    done
    msibuild "$work/package.msi" -i "$work/$table.idt"
done < <(msiinfo tables "$work/package.msi")

for table in $(msiinfo tables "$work/package.msi"); do
    if msiinfo export "$work/package.msi" "$table" 2>/dev/null | grep -q '@[A-Z]*@'; then
        echo "msi.sh: a text of $table was left as its token" >&2
        exit 1
    fi
done
mv "$work/package.msi" "$out"
