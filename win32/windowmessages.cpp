// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowmessages.h"

LRESULT CALLBACK WindowMessages::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto *creation = reinterpret_cast<const CREATESTRUCTW *>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    // Nobody hears the few messages before WM_NCCREATE, WM_GETMINMAXINFO among them.
    auto *target = reinterpret_cast<WindowMessages *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return target ? target->onMessage(window, message, wParam, lParam)
                  : DefWindowProcW(window, message, wParam, lParam);
}
