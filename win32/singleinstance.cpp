// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "singleinstance.h"

#include "windowclass.h"

namespace {

// How long a second start waits for the running quiz's window, which may still be opening.
constexpr DWORD windowWaitMilliseconds = 10000;

// Brings the running quiz to the front: the box open over it, if any. A program that has just
// started may set the foreground; where Windows still refuses, the button flashes instead.
void bringToFront(HWND window)
{
    if (IsIconic(window))
        ShowWindowAsync(window, SW_RESTORE);
    const HWND front = GetLastActivePopup(window);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    AllowSetForegroundWindow(process);
    SetForegroundWindow(front);
    if (GetForegroundWindow() != front) {
        FLASHWINFO flash{sizeof(flash), window, FLASHW_ALL | FLASHW_TIMERNOFG, 0, 0};
        FlashWindowEx(&flash);
    }
}

} // namespace

SingleInstance::SingleInstance()
{
    // Local: one for each session, that is each user's desktop.
    m_mutex = CreateMutexW(nullptr, FALSE, L"Local\\ru.smekalon.smekalon");
    if (!m_mutex || GetLastError() != ERROR_ALREADY_EXISTS)
        return;
    for (DWORD waited = 0; waited < windowWaitMilliseconds; waited += 50) {
        if (const HWND window = FindWindowW(windowClassName, nullptr)) {
            bringToFront(window);
            m_handedOver = true;
            return;
        }
        Sleep(50);
    }
    // A quiz that shows no window must not keep the pupil from one.
}

SingleInstance::~SingleInstance()
{
    if (m_mutex)
        CloseHandle(m_mutex);
}
