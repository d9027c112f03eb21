// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WIN32_PAINTING_H
#define WIN32_PAINTING_H

#include "formscale.h"

#include <windows.h>

// What the quiz window draws itself, in the desktop's colours.

// The classic face, bold, with the Cyrillic character set that makes Windows pick one with
// Cyrillic, at the form's scale (the density's own: dpi over 96).
HFONT quizFont(double points, formLayout::Scale scale);

// The progress bar's fill over the title colour: see barShade.
COLORREF barColor();

// The window's background: the title colour, and the picture at the form's top left, at the
// form's scale.
// picture: a packed 32-bit DIB, as a bitmap resource holds it; null for none.
void paintBackground(HWND window, HDC dc, const BITMAPINFO *picture, formLayout::Scale scale,
                     POINT form);

// An answer button in the button face colours, the same with the mouse over it or not; focused,
// with a focus ring of that width while the keyboard cues are shown.
void drawAnswerButton(const DRAWITEMSTRUCT &item, HFONT font, int ringWidth);

#endif
