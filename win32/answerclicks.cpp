// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "answerclicks.h"

#include <commctrl.h>
#include <windowsx.h>

namespace {

constexpr UINT_PTR subclassId = 1;

} // namespace

void AnswerClicks::attach(HWND button)
{
    SetWindowSubclass(button, buttonProc, subclassId, reinterpret_cast<DWORD_PTR>(this));
}

bool AnswerClicks::answers()
{
    const DWORD position = GetMessagePos();
    const ClickSeries::Press press{static_cast<std::uint32_t>(GetMessageTime()),
                                   GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    // Windows' own double click: within its time and its rectangle around the press before.
    const ClickSeries::Limits limits{GetDoubleClickTime(), GetSystemMetrics(SM_CXDOUBLECLK) / 2,
                                     GetSystemMetrics(SM_CYDOUBLECLK) / 2};
    return m_series.press(press, limits);
}

LRESULT CALLBACK AnswerClicks::buttonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR, DWORD_PTR self)
{
    auto &clicks = *reinterpret_cast<AnswerClicks *>(self);
    switch (message) {
    case BM_CLICK: {
        // The button sends itself a press and a release for it.
        const bool outer = clicks.m_inClick;
        clicks.m_inClick = true;
        const LRESULT result = DefSubclassProc(button, message, wParam, lParam);
        clicks.m_inClick = outer;
        return result;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (clicks.m_inClick)
            break;
        if (!clicks.answers())
            return 0;
        // A series' first press is an ordinary press, however Windows has counted it.
        return DefSubclassProc(button, WM_LBUTTONDOWN, wParam, lParam);
    case WM_NCDESTROY:
        RemoveWindowSubclass(button, buttonProc, subclassId);
        break;
    default:
        break;
    }
    return DefSubclassProc(button, message, wParam, lParam);
}
