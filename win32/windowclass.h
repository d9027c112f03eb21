// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WIN32_WINDOWCLASS_H
#define WIN32_WINDOWCLASS_H

#include <windows.h>

// The quiz window's class, by which a second start finds the running quiz.
inline constexpr wchar_t windowClassName[] = L"SmekalonForm1";

// Registers the quiz window's class, with the program's icon and the arrow cursor, and the
// common controls' classes its controls are of; returns the class's name. Registering again,
// for a second window, changes nothing.
const wchar_t *registerWindowClass(HINSTANCE instance, WNDPROC procedure);

#endif
