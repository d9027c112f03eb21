// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WIN32_STARTFAILURE_H
#define WIN32_STARTFAILURE_H

#include <windows.h>

// Says that Windows would not make the program's window, with Windows' error number: in
// Russian for the participant and in English for an administrator, in a message box and to a
// debugger. Returns the program's exit status, 1.
int reportStartFailure(DWORD error);

#endif
