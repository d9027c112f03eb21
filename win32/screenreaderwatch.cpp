// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screenreaderwatch.h"

#include <algorithm>
#include <vector>

namespace {

// The watches of this thread: its hook sees every message sent to any of its windows.
thread_local std::vector<ScreenReaderWatch *> watches;

bool asks(const CWPSTRUCT &sent)
{
    return sent.message == WM_GETOBJECT ||
           (sent.message == WM_SETTINGCHANGE && sent.wParam == SPI_SETSCREENREADER);
}

} // namespace

ScreenReaderWatch::~ScreenReaderWatch()
{
    stop();
}

bool ScreenReaderWatch::readerRunning()
{
    BOOL running = FALSE;
    return SystemParametersInfoW(SPI_GETSCREENREADER, 0, &running, 0) && running;
}

void ScreenReaderWatch::watch(HWND window)
{
    stop();
    m_window = window;
    m_hook = SetWindowsHookExW(WH_CALLWNDPROC, sent, nullptr, GetCurrentThreadId());
    watches.push_back(this);
}

void ScreenReaderWatch::stop()
{
    if (m_hook)
        UnhookWindowsHookEx(m_hook);
    m_hook = nullptr;
    m_window = nullptr;
    watches.erase(std::remove(watches.begin(), watches.end(), this), watches.end());
}

LRESULT CALLBACK ScreenReaderWatch::sent(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && asks(*reinterpret_cast<const CWPSTRUCT *>(lParam))) {
        // Each watch is told once, and may be gone when told: the list is taken first.
        const std::vector<ScreenReaderWatch *> told = std::move(watches);
        watches.clear();
        for (ScreenReaderWatch *watch : told) {
            const HWND window = watch->m_window;
            UnhookWindowsHookEx(watch->m_hook);
            watch->m_hook = nullptr;
            watch->m_window = nullptr;
            SendMessageW(window, askedMessage, 0, 0);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
