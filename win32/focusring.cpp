// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "focusring.h"

#include <uxtheme.h>
#include <vssym32.h>

// Paints a focus ring over a button in two steps: the custom draw asks at pre-paint for a
// post-paint notice, and on that one picks the colour and fills four strips.
void drawFocusRing(HDC dc, RECT inside, int width, COLORREF color)
{
    // No room for a hole in the middle: at width 2, a side of 4 pixels is refused and one of 5
    // leaves a single pixel.
    if (inside.right - inside.left <= 2 * width || inside.bottom - inside.top <= 2 * width)
        return;
    const HBRUSH brush = CreateSolidBrush(color);
    // Top and bottom take the corners, the sides only what lies between, so no pixel is filled
    // twice.
    const RECT sides[] = {
        {inside.left, inside.top, inside.right, inside.top + width},
        {inside.left, inside.bottom - width, inside.right, inside.bottom},
        {inside.left, inside.top + width, inside.left + width, inside.bottom - width},
        {inside.right - width, inside.top + width, inside.right, inside.bottom - width},
    };
    for (const RECT &side : sides)
        FillRect(dc, &side, brush);
    DeleteObject(brush);
}

LRESULT customDrawFocusRing(const NMCUSTOMDRAW &draw, int width)
{
    // Without this answer the post-paint stage would not be notified and no ring drawn.
    if (draw.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYPOSTPAINT;
    if (draw.dwDrawStage != CDDS_POSTPAINT)
        return CDRF_DODEFAULT;
    const HWND button = draw.hdr.hwndFrom;
    const auto cues = static_cast<UINT>(SendMessageW(button, WM_QUERYUISTATE, 0, 0));
    const auto state = static_cast<UINT>(SendMessageW(button, BM_GETSTATE, 0, 0));
    if (!(state & BST_FOCUS) || (cues & UISF_HIDEFOCUS))
        return CDRF_DODEFAULT;
    // Inside the button's edge, which the theme draws in its own colours.
    RECT inside = draw.rc;
    // Two thirds of the ring's width, rounded up: 1 gives 1, 2 gives 2, 3 gives 2.
    const int edge = (width * 2 + 2) / 3;
    InflateRect(&inside, -edge, -edge);
    COLORREF color = GetSysColor(COLOR_BTNTEXT);
    // Null where no visual style draws the button; the system colour then stays, as it does when
    // the theme names no text colour.
    if (const HTHEME theme = GetWindowTheme(button)) {
        COLORREF styled = 0;
        if (SUCCEEDED(GetThemeColor(theme, BP_PUSHBUTTON, PBS_NORMAL, TMT_TEXTCOLOR, &styled)))
            color = styled;
    }
    drawFocusRing(draw.hdc, inside, width, color);
    return CDRF_DODEFAULT;
}
