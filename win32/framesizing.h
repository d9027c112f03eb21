// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WIN32_FRAMESIZING_H
#define WIN32_FRAMESIZING_H

#include "formscale.h"
#include "windowfit.h"

#include <windows.h>

#include <optional>

class FormControls;

// The quiz window's frame on its monitor and the form in it: the frame fitted to the monitor at
// its density whenever the density, the screen or the work area changes, never dragged smaller
// than the form at its least scale, and the form at the scale that fills the client area,
// centred.
class FrameSizing
{
public:
    // A frame that can be resized and maximized.
    static constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX |
                                   WS_MAXIMIZEBOX | WS_THICKFRAME | WS_CLIPCHILDREN;
    static constexpr DWORD exStyle = WS_EX_CONTROLPARENT;

    explicit FrameSizing(FormControls &controls);

    // Fits the window to its monitor at that density and lays the form out in it.
    void applyDpi(HWND window, UINT dpi);
    // The form's scale in the client area.
    formLayout::Scale scale() const { return m_scale; }
    // What the window answers to a message about its size, its density or its screen; nothing
    // for any other message.
    std::optional<LRESULT> onMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    void layOut(HWND window);

    FormControls &m_controls;
    WindowFit m_fit{style, exStyle};
    UINT m_dpi = USER_DEFAULT_SCREEN_DPI;
    formLayout::Scale m_scale;
    std::optional<formLayout::Size> m_laidOut; // the client area the controls were placed in
};

#endif
