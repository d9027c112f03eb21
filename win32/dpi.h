// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WIN32_DPI_H
#define WIN32_DPI_H

#include <windows.h>

// Screen density on every Windows from 7 on: the functions of newer ones are looked up by
// name, so that the program still loads where they are missing.

// Per-monitor DPI where Windows has it (10 and later; 8.1 through shcore.dll), the system's
// elsewhere.
UINT dpiOf(HWND window);

// The window rectangle for a client rectangle, at the given DPI where Windows can say.
void adjustForDpi(RECT *rect, DWORD style, DWORD exStyle, UINT dpi);

// Pixels of the 96-dpi layout at the given DPI.
inline int scaled(int pixels, UINT dpi)
{
    return MulDiv(pixels, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}

#endif
