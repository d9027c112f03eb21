#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that smekalon.exe runs with nothing installed, from Windows 7 SP1 on: it imports only
# Windows' own DLLs (no compiler runtime), no function that Windows 7 lacks (those are looked
# up by name at run time), and stays small once stripped, as its packages ship it.
#   imports_test.sh OBJDUMP STRIP smekalon.exe
set -euo pipefail
objdump=$1
strip=$2
exe=$3
status=0

# Functions of Windows' DLLs that came after Windows 7; mingw-w64's headers declare them
# whatever _WIN32_WINNT says. DPI, time, theme, synchronisation, file and package functions.
newer_than_windows_7=(
    GetDpiForWindow GetDpiForSystem GetDpiForMonitor GetSystemMetricsForDpi
    AdjustWindowRectExForDpi SystemParametersInfoForDpi EnableNonClientDpiScaling
    SetProcessDpiAwareness SetProcessDpiAwarenessContext SetThreadDpiAwarenessContext
    GetThreadDpiAwarenessContext GetWindowDpiAwarenessContext GetAwarenessFromDpiAwarenessContext
    AreDpiAwarenessContextsEqual IsValidDpiAwarenessContext GetDpiForShellUIComponent
    LogicalToPhysicalPointForPerMonitorDPI PhysicalToLogicalPointForPerMonitorDPI
    OpenThemeDataForDpi GetThemeSysColorBrush
    GetSystemTimePreciseAsFileTime QueryInterruptTime QueryInterruptTimePrecise
    QueryUnbiasedInterruptTimePrecise
    WaitOnAddress WakeByAddressSingle WakeByAddressAll InitializeSynchronizationBarrier
    EnterSynchronizationBarrier DeleteSynchronizationBarrier
    CreateFile2 CopyFile2 GetCurrentPackageId GetCurrentPackageFullName
    SetThreadDescription GetThreadDescription SetCoalescableTimer
    UiaRaiseNotificationEvent UiaRaiseAutomationEvent UiaHostProviderFromHwnd
    RegisterPointerInputTarget GetPointerType EnableMouseInPointer
)

imports=$("$objdump" -p "$exe")
mapfile -t dlls < <(sed -n 's/^\s*DLL Name: //p' <<<"$imports")
echo "imports: ${dlls[*]}"
[ ${#dlls[@]} -gt 0 ] || { echo "no imports found"; exit 1; }
for dll in "${dlls[@]}"; do
    case "${dll,,}" in
    kernel32.dll | user32.dll | gdi32.dll | comctl32.dll | uxtheme.dll | msvcrt.dll | advapi32.dll) ;;
    ole32.dll | oleaut32.dll | oleacc.dll) ;; # COM and accessibility
    *) echo "not a Windows DLL: $dll"; status=1 ;;
    esac
done

# objdump lists each DLL's functions under it as "hint name" (or "vma hint name") lines.
mapfile -t functions < <(awk '/DLL Name:/ {inside = 1; next}
                              inside && NF == 0 {inside = 0}
                              inside && $NF ~ /^[A-Za-z_][A-Za-z0-9_]*$/ && $1 ~ /^[0-9a-f]+$/ {print $NF}' \
                              <<<"$imports")
echo "functions imported: ${#functions[@]}"
[ ${#functions[@]} -gt 20 ] || { echo "the imported functions were not found"; exit 1; }
for function in "${functions[@]}"; do
    for newer in "${newer_than_windows_7[@]}"; do
        if [ "$function" = "$newer" ]; then
            echo "imports $function, which Windows 7 lacks: look it up by name instead"
            status=1
        fi
    done
done

shipped=$(mktemp --suffix=.exe)
trap 'rm -f "$shipped"' EXIT
"$strip" -o "$shipped" "$exe"
size=$(stat -c %s "$shipped")
echo "size: $size bytes"
[ "$size" -lt 1048576 ] || { echo "larger than 1 MB"; status=1; }
exit $status
