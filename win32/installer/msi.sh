#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Windows Installer package with wixl, in Russian:
#   msi.sh OUT.msi VERSION x64|x86 smekalon.exe LICENSE.txt smekalon.ico STRIP
# wixl writes every text into a database of code page 0, where the Cyrillic ones come out
# empty. So it gets ASCII tokens for them; then the database's code page is set to 1251 and
# each table holding a token is imported again with the real text, which msitools converts.
set -euo pipefail
out=$(realpath -m "$1") version=$2 arch=$3 exe=$4 licence=$5 icon=$6 strip=$7
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

declare -A texts=(
    [NAME]="Смекалон"
    [PUBLISHER]="Смекалон developers"
    [DOWNGRADE]="Уже установлена более новая версия Смекалона. Чтобы поставить эту, сначала удалите ту."
)
# wixl takes its files by names relative to where it runs.
# The program as shipped: stripped.
"$strip" -o "$work/smekalon.exe" "$exe"
cp "$licence" "$work/LICENSE.txt"
cp "$icon" "$work/smekalon.ico"
(cd "$work" && wixl -a "$arch" -o package.msi -D Arch="$arch" -D Version="$version" \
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
        # before installing; a new package code.
        case "$arch" in x64) platform=x64 ;; *) platform=Intel ;; esac
        package_code=$(tr 'a-z' 'A-Z' </proc/sys/kernel/random/uuid)
        sed -i -e 's/^1\t[0-9]*\r$/1\t1251\r/' -e "s/^7\t[^\r]*\r\$/7\t$platform;1049\r/" \
            -e "s/^9\t[^\r]*\r\$/9\t{$package_code}\r/" "$work/$table.idt"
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
