// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WIN32_SCREENREADERWATCH_H
#define WIN32_SCREENREADERWATCH_H

#include <windows.h>

// Tells a window, once, when a screen reader first takes an interest in this thread's windows:
// an accessibility client asks one of them for its accessible object (WM_GETOBJECT, which every
// MSAA and UI Automation client sends before it reads anything), or a screen reader says it has
// started. The window is told before the request reaches its target, so that what it then sets
// up is in place for the answer. Until then the window need load nothing for screen readers.
class ScreenReaderWatch
{
public:
    // Sent to the watched window when a screen reader first shows an interest.
    static constexpr UINT askedMessage = WM_APP + 2;

    ScreenReaderWatch() = default;
    ~ScreenReaderWatch();
    ScreenReaderWatch(const ScreenReaderWatch &) = delete;
    ScreenReaderWatch &operator=(const ScreenReaderWatch &) = delete;

    // Whether Windows says a screen reader runs now.
    static bool readerRunning();

    // Watches the calling thread's windows for the window, until it has been told or stop().
    void watch(HWND window);
    void stop();

private:
    static LRESULT CALLBACK sent(int code, WPARAM wParam, LPARAM lParam);

    HWND m_window = nullptr;
    HHOOK m_hook = nullptr;
};

#endif
