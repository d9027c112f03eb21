// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowclass.h"

#include "resources.h"

#include <commctrl.h>

// Loads the common controls' classes, then registers the quiz window's class and returns its name
// whether or not this call was the one that registered it. The procedure given first stays in
// force, since a later registration does not replace it.
const wchar_t *registerWindowClass(HINSTANCE instance, WNDPROC procedure)
{
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                        ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_SMEKALON));
    // The arrow is a system cursor, hence the null instance where the icon needs the program's
    // own.
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = windowClassName;
    RegisterClassExW(&windowClass); // fails harmlessly when it is registered already
    return windowClassName;
}
