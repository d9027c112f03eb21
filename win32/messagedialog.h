// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WIN32_MESSAGEDIALOG_H
#define WIN32_MESSAGEDIALOG_H

#include "dismisshook.h"

#include <windows.h>

#include <optional>
#include <string>

// A message box with a text, a title and OK alone, no icon, as MessageBoxW shows one, but always
// whole on the screen: the text wraps to a width that fits the owner's monitor, a word longer
// than a line included, and the box is kept inside the monitor's work area. Its text is a
// static control with MessageBoxW's identifier, which screen readers read as the box's text.
class MessageDialog
{
public:
    static constexpr int textId = 0xFFFF;

    MessageDialog(std::wstring text, std::wstring title);

    // Runs the box over owner until it is closed: OK, Enter, Space, Escape or its close button,
    // once the double-click time of its appearing is over. Where Windows cannot make it (its
    // desktop's memory used up), the same text and title go in Windows' own message box.
    void exec(HINSTANCE instance, HWND owner);

private:
    static INT_PTR CALLBACK dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void layOut(HWND dialog) const;

    std::wstring m_text;
    std::wstring m_title;
    std::optional<DismissHook> m_guard; // while it is open
};

#endif
