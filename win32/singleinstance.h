// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WIN32_SINGLEINSTANCE_H
#define WIN32_SINGLEINSTANCE_H

#include "windowclass.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

// One quiz for each user's session. Novices double-click a menu entry, and Windows starts the
// program once per click: the second start finds the running quiz's window, hands it the
// foreground (or, where Windows refuses, flashes its task-bar button) and ends. The running
// quiz holds a mutex of the session, which Windows frees with the process that holds it: a
// quiz that ended or crashed blocks no start, and one whose window does not answer (stopped or
// hung) keeps a start out for a few seconds only (StartWait).
class SingleInstance
{
public:
    // The mutex and the window class by which starts find each other.
    struct Place
    {
        const wchar_t *mutex;
        const wchar_t *windowClass;
    };
    // Local: one for each session, that is each user's desktop.
    static constexpr Place session{L"Local\\ru.smekalon.smekalon", windowClassName};
    // Milliseconds on a steady clock.
    using Clock = std::function<std::int64_t()>;
    static std::int64_t tickCount();
    // The windows of that class shown on this desktop: the quiz windows of every start.
    static std::vector<HWND> shownWindows(const wchar_t *windowClass);

    // Waits, as StartWait says, for the quiz already running there.
    explicit SingleInstance(Place place = session, const Clock &clock = tickCount);
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // True: another quiz runs and has been brought to the front; this one ends with status 0.
    bool handedOver() const { return m_handedOver; }

private:
    HANDLE m_mutex = nullptr;
    bool m_owned = false;
    bool m_handedOver = false;
};

#endif
