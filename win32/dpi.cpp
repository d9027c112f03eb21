// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dpi.h"

namespace {

// A function of a DLL that older Windows lack, looked up by name; null where it is missing.
template <typename Function> Function lookUp(HMODULE module, const char *name)
{
    return module ? reinterpret_cast<Function>(
                        reinterpret_cast<void (*)()>(GetProcAddress(module, name)))
                  : nullptr;
}

HMODULE user32()
{
    return GetModuleHandleW(L"user32.dll");
}

} // namespace

UINT dpiOf(HWND window)
{
    static const auto forWindow = lookUp<UINT(WINAPI *)(HWND)>(user32(), "GetDpiForWindow");
    if (forWindow && window)
        return forWindow(window);
    // Windows 8.1 and the first Windows 10: the monitor's own density, from shcore.dll.
    static const auto forMonitor = lookUp<HRESULT(WINAPI *)(HMONITOR, int, UINT *, UINT *)>(
        LoadLibraryW(L"shcore.dll"), "GetDpiForMonitor");
    UINT x = 0;
    UINT y = 0;
    constexpr int effectiveDpi = 0; // MDT_EFFECTIVE_DPI
    if (forMonitor && window &&
        SUCCEEDED(forMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), effectiveDpi, &x,
                             &y)) &&
        x > 0)
        return x;
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return static_cast<UINT>(dpi);
}

void adjustForDpi(RECT *rect, DWORD style, DWORD exStyle, UINT dpi)
{
    static const auto forDpi = lookUp<BOOL(WINAPI *)(LPRECT, DWORD, BOOL, DWORD, UINT)>(
        user32(), "AdjustWindowRectExForDpi");
    if (forDpi)
        forDpi(rect, style, FALSE, exStyle, dpi);
    else
        AdjustWindowRectEx(rect, style, FALSE, exStyle);
}
