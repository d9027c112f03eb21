// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WIN32_NAMEDIALOG_H
#define WIN32_NAMEDIALOG_H

#include "dismisshook.h"

#include <windows.h>

#include <optional>
#include <string>

// The modal prompt for a line of text (Windows has no stock one): a label, an empty field, OK
// and "Отмена". Its template is built in memory.
class NameDialog
{
public:
    static constexpr int labelId = 100;
    static constexpr int fieldId = 101;

    NameDialog(std::wstring prompt, std::wstring title);

    // Runs the dialog over owner until it is closed: the typed text on OK, empty on Cancel;
    // nothing where Windows could not make it (its desktop's memory used up).
    std::optional<std::wstring> exec(HINSTANCE instance, HWND owner);
    // The dialog while it is open, else null.
    HWND handle() const { return m_handle; }
    // Closes an open dialog as Cancel would.
    void reject();

private:
    static INT_PTR CALLBACK dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    std::wstring m_prompt;
    std::wstring m_title;
    std::wstring m_text;
    HWND m_handle = nullptr;
    std::optional<DismissHook> m_guard; // while it is open
};

#endif
