// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "focusmemory.h"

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
