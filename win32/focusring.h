// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WIN32_FOCUSRING_H
#define WIN32_FOCUSRING_H

#include <windows.h>

#include <commctrl.h>

// The mark of the focused button: a ring of that width along the inside of the rectangle, in
// the button text colour, which stands out from the button face in every theme.
void drawFocusRing(HDC dc, RECT inside, int width, COLORREF color);

// A push button's custom draw: the ring over the button as its class drew it, while it has the
// focus and Windows shows keyboard cues in its window. In the desktop's button text colour, or
// the visual style's where one draws the button (its face is then the style's, not the
// desktop's button face).
LRESULT customDrawFocusRing(const NMCUSTOMDRAW &draw, int width);

#endif
