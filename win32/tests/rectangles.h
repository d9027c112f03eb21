// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WIN32_TESTS_RECTANGLES_H
#define WIN32_TESTS_RECTANGLES_H

#include <windows.h>

#include <string>

// Windows' rectangles as the tests measure, compare and report them.

// A window's place on the screen, its frame included.
RECT screenRect(HWND window);
// A child window's place in its parent's client area.
RECT placeInClient(HWND parent, HWND child);
bool inside(const RECT &inner, const RECT &outer);
// "(left,top)-(right,bottom)", for a failure's message.
std::string describe(const RECT &rect);

#endif
