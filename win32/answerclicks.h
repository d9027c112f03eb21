// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WIN32_ANSWERCLICKS_H
#define WIN32_ANSWERCLICKS_H

#include "clickseries.h"

#include <windows.h>

// The mouse's presses on the answer buttons, one answer per click series: a press that goes on
// with the series of the press before it (the second and third press of a double or triple
// click) is dropped before the button sees it, so that it neither draws the button pushed nor
// clicks it on release. A click that is not the mouse's (BM_CLICK: Enter, a screen reader's
// default action) always goes through.
class AnswerClicks
{
public:
    // The button's presses go through the series from now on, until the button is destroyed.
    void attach(HWND button);

private:
    static LRESULT CALLBACK buttonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR self);
    // The press now being handled, by the time and place Windows gives its message.
    bool answers();

    ClickSeries m_series;
    bool m_inClick = false; // inside a BM_CLICK, whose own presses are not the mouse's
};

#endif
