// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowfit.h"

#include "dpi.h"

#include <algorithm>

// Sizes the window from the inside out: the work area less the frame decides the form's scale, the
// scale gives the client size, and the frame is added back for the outer size. The smallest size
// is the same sum at the least scale. Nothing is kept between calls, so each follows the window's
// present monitor and borders.
RECT WindowFit::workArea(HWND window)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor))
        return monitor.rcWork;
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

SIZE WindowFit::frame(HWND window, UINT dpi) const
{
    RECT outer;
    RECT client;
    // A client rectangle starts at 0,0, so its right and bottom are its size: 816x639 outside and
    // 800x600 inside give a frame of 16x39.
    if (window && !IsZoomed(window) && !IsIconic(window) && GetWindowRect(window, &outer) &&
        GetClientRect(window, &client) && outer.right > outer.left)
        return {outer.right - outer.left - client.right, outer.bottom - outer.top - client.bottom};
    // With no usable window to measure, an empty client area is grown by the styles' borders, and
    // what results is the frame alone.
    RECT rect{0, 0, 0, 0};
    adjustForDpi(&rect, m_style, m_exStyle, dpi);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

void WindowFit::fit(HWND window, UINT dpi) const
{
    if (IsZoomed(window) || IsIconic(window))
        return;
    const RECT work = workArea(window);
    const SIZE border = frame(window, dpi);
    const formLayout::Scale scale = formLayout::fitScale(
        static_cast<int>(dpi), {work.right - work.left, work.bottom - work.top},
        {border.cx, border.cy});
    const formLayout::Size client = formLayout::formSize(scale);
    const int width = client.width + border.cx;
    const int height = client.height + border.cy;
    RECT now;
    GetWindowRect(window, &now);
    // Where Windows placed it, unless part of it would be outside the work area.
    const int left = std::max<int>(work.left, std::min<int>(now.left, work.right - width));
    // The upper limit is applied first, so the top edge wins if both cannot hold. In a work area
    // from 0 to 560, a height of 500 moves a top of 100 up to 60.
    const int top = std::max<int>(work.top, std::min<int>(now.top, work.bottom - height));
    SetWindowPos(window, nullptr, left, top, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE |
                     (left == now.left && top == now.top ? SWP_NOMOVE : 0));
}

SIZE WindowFit::smallest(HWND window, UINT dpi) const
{
    const SIZE border = frame(window, dpi);
    const formLayout::Size client = formLayout::formSize(formLayout::minimumScale);
    return {client.width + border.cx, client.height + border.cy};
}
