// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startfailure.h"

#include "formlayout.h"
#include "utf16.h"

#include <string>

// Builds one text in both languages around the error number and sends it to the debugger first,
// since MessageBoxW blocks until it is closed; the box has no owner, as there is no window.
int reportStartFailure(DWORD error)
{
    const std::wstring number = std::to_wstring(error);
    const std::wstring text =
        L"Смекалон не может открыть своё окно: Windows не создала его (ошибка " + number +
        L").\n\nSmekalon cannot open its window: Windows did not create it (error " + number +
        L").";
    OutputDebugStringW((text + L"\n").c_str());
    MessageBoxW(nullptr, text.c_str(), toUtf16(formLayout::title).c_str(),
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return 1;
}
