// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "messageloop.h"

int runMessageLoop(HWND window)
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Enter presses the focused push button, as Space does: once a press, so a key held
        // down (its repeats have bit 30 set) answers one question, not one per repeat.
        if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN &&
            IsChild(window, message.hwnd) &&
            (SendMessageW(message.hwnd, WM_GETDLGCODE, 0, 0) &
             (DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
            if (!(message.lParam & (LPARAM{1} << 30)))
                SendMessageW(message.hwnd, BM_CLICK, 0, 0);
            continue;
        }
        // Tab and Shift+Tab through the controls, Space on a button.
        if (IsWindow(window) && IsDialogMessageW(window, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
