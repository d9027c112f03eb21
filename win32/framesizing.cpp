// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framesizing.h"

#include "dpi.h"
#include "formcontrols.h"

// Keeps the frame and the form in step: size, density and screen messages end in a layout that
// derives the scale from the client area, places the controls by it and repaints. The density is
// remembered between messages, because the smallest frame and a changed work area are worked out
// from it.
FrameSizing::FrameSizing(FormControls &controls)
    : m_controls(controls)
{}

void FrameSizing::applyDpi(HWND window, UINT dpi)
{
    // Stored before the fit: a resize there sends WM_GETMINMAXINFO inside the call, and that reads
    // this density.
    m_dpi = dpi;
    m_fit.fit(window, dpi);
    // Where the fit kept the size, no WM_SIZE has laid the controls out.
    layOut(window);
}

void FrameSizing::layOut(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    const formLayout::Size size{client.right, client.bottom};
    // The form in the same client area is laid out as it is: the WM_SIZE of the window's first
    // show, of a restore from the taskbar, or of a fit that kept the size moves nothing.
    if (m_laidOut && *m_laidOut == size)
        return;
    m_laidOut = size;
    m_scale = formLayout::fillScale(size);
    m_controls.place(m_scale, size);
    InvalidateRect(window, nullptr, TRUE);
}

std::optional<LRESULT> FrameSizing::onMessage(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        // A minimized window has no client area to take a scale from, so the last layout stays.
        if (wParam != SIZE_MINIMIZED)
            layOut(window);
        return 0;
    case WM_GETMINMAXINFO: {
        const SIZE smallest = m_fit.smallest(window, m_dpi);
        reinterpret_cast<MINMAXINFO *>(lParam)->ptMinTrackSize = {smallest.cx, smallest.cy};
        return 0;
    }
    case WM_SETTINGCHANGE:
        if (wParam == SPI_SETWORKAREA)
            applyDpi(window, m_dpi);
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_DISPLAYCHANGE:
        applyDpi(window, dpiOf(window));
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_DPICHANGED: {
        const RECT *suggested = reinterpret_cast<const RECT *>(lParam);
        // The window moves to the suggested rectangle first, so the fit starts from its new place.
        SetWindowPos(window, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        applyDpi(window, HIWORD(wParam));
        return 0;
    }
    default:
        return std::nullopt;
    }
}
