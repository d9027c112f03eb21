// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WIN32_MESSAGELOOP_H
#define WIN32_MESSAGELOOP_H

#include <windows.h>

// Runs the program's message loop until it quits, with the keyboard handling of a dialog for
// window: Tab and Shift+Tab through its controls, Space and Enter on a button.
int runMessageLoop(HWND window);

#endif
