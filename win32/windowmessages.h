// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WIN32_WINDOWMESSAGES_H
#define WIN32_WINDOWMESSAGES_H

#include <windows.h>

// What hears the messages of a window made with procedure as its window procedure and with a
// pointer to this as its creation parameter: every one from WM_NCCREATE on, before
// CreateWindowExW returns.
class WindowMessages
{
public:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    virtual LRESULT onMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;

protected:
    WindowMessages() = default;
    ~WindowMessages() = default;
    WindowMessages(const WindowMessages &) = delete;
    WindowMessages &operator=(const WindowMessages &) = delete;
};

#endif
