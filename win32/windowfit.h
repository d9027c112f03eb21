// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WIN32_WINDOWFIT_H
#define WIN32_WINDOWFIT_H

#include "formscale.h"

#include <windows.h>

// The quiz window on its monitor: at its natural size where that fits the monitor's work area
// (the screen less the taskbar and other bars that reserve an edge), else as large as fits, at
// the engine's scale.
class WindowFit
{
public:
    WindowFit(DWORD style, DWORD exStyle)
        : m_style(style)
        , m_exStyle(exStyle)
    {}

    // The work area of the monitor the window is on, in screen pixels.
    static RECT workArea(HWND window);
    // What the borders and the title bar add to the client area at that density: as the window
    // has them now, where it is neither minimized nor maximized.
    SIZE frame(HWND window, UINT dpi) const;
    // Sizes the window for its monitor at that density, and moves it back inside the work area
    // if it lies outside; a maximized or minimized window is left as it is.
    void fit(HWND window, UINT dpi) const;
    // The smallest window the frame may be dragged to: the form at the engine's least scale.
    SIZE smallest(HWND window, UINT dpi) const;

private:
    DWORD m_style;
    DWORD m_exStyle;
};

#endif
