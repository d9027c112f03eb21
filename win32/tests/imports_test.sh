#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that smekalon.exe runs with nothing installed: it imports only Windows' own DLLs, no
# compiler runtime, and stays small once stripped, as its packages ship it.
#   imports_test.sh OBJDUMP STRIP smekalon.exe
set -euo pipefail
objdump=$1
strip=$2
exe=$3
status=0
mapfile -t dlls < <("$objdump" -p "$exe" | sed -n 's/^\s*DLL Name: //p')
echo "imports: ${dlls[*]}"
[ ${#dlls[@]} -gt 0 ] || { echo "no imports found"; exit 1; }
for dll in "${dlls[@]}"; do
    case "${dll,,}" in
    kernel32.dll | user32.dll | gdi32.dll | comctl32.dll | uxtheme.dll | msvcrt.dll | advapi32.dll) ;;
    ole32.dll | oleaut32.dll | oleacc.dll) ;; # COM and accessibility
    *) echo "not a Windows DLL: $dll"; status=1 ;;
    esac
done
shipped=$(mktemp --suffix=.exe)
trap 'rm -f "$shipped"' EXIT
"$strip" -o "$shipped" "$exe"
size=$(stat -c %s "$shipped")
echo "size: $size bytes"
[ "$size" -lt 1048576 ] || { echo "larger than 1 MB"; status=1; }
exit $status
