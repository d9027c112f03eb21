// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef PAINTING_H
#define PAINTING_H

#include <windows.h>

// What the quiz window draws itself, in the desktop's colours.

// The classic face, bold, with the Cyrillic character set that makes Windows pick one with
// Cyrillic.
HFONT quizFont(double points, UINT dpi);

// The progress bar's fill over the title colour: see barShade.
COLORREF barColor();

// The window's background: the title colour, and the picture at the top left, scaled to dpi.
void paintBackground(HWND window, HDC dc, HBITMAP picture, UINT dpi);

// An answer button in the button face colours, the same with the mouse over it or not.
void drawAnswerButton(const DRAWITEMSTRUCT &item, HFONT font);

#endif
