// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WIN32_FOCUSMEMORY_H
#define WIN32_FOCUSMEMORY_H

#include <windows.h>

#include <optional>

// The control that had a window's focus, given back when the window is active again, as a
// dialog does, so that Space and Enter go on pressing buttons after a box or the prompt.
class FocusMemory
{
public:
    // Notes the window's focused control, if the focus is in it.
    void remember(HWND window);
    // The noted control, or the fallback while none is noted or it is gone.
    void restore(HWND fallback) const;
    // What the window answers to being activated or deactivated and to getting the focus
    // itself: the focus goes back to the noted control, not to the frame. Nothing for any
    // other message.
    std::optional<LRESULT> onMessage(HWND window, HWND fallback, UINT message, WPARAM wParam,
                                     LPARAM lParam);

private:
    HWND m_last = nullptr;
};

#endif
