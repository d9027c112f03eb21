// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "focusmemory.h"

// Deactivation notes the focused child, and activation or WM_SETFOCUS gives the focus back to it;
// Form1 also calls remember itself before it opens a box. A focus outside the window leaves the
// earlier note standing.
void FocusMemory::remember(HWND window)
{
    const HWND focus = GetFocus();
    if (focus && IsChild(window, focus))
        m_last = focus;
}

void FocusMemory::restore(HWND fallback) const
{
    SetFocus(m_last && IsWindow(m_last) ? m_last : fallback);
}

std::optional<LRESULT> FocusMemory::onMessage(HWND window, HWND fallback, UINT message,
                                              WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            remember(window);
        } else if (!HIWORD(wParam)) {
            // Only when not minimized, which a nonzero high word would mean.
            restore(fallback);
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_SETFOCUS:
        restore(fallback);
        return 0;
    default:
        return std::nullopt;
    }
}
