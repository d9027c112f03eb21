// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "singleinstance.h"

#include "startwait.h"

#include <algorithm>
#include <cwchar>

namespace {

// How long a look waits for the running quiz to free its mutex before it looks at the windows
// again, and for one window to answer: short, so that a quiz that opened beside a window that
// does not answer is asked too.
constexpr DWORD lookMilliseconds = 50;
constexpr std::int64_t askMilliseconds = 250;

struct Search
{
    const wchar_t *windowClass;
    std::vector<HWND> windows;
};

BOOL CALLBACK collect(HWND window, LPARAM search)
{
    auto *found = reinterpret_cast<Search *>(search);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (std::wcscmp(name, found->windowClass) == 0 && IsWindowVisible(window))
        found->windows.push_back(window);
    return TRUE;
}

// Whether the window's thread takes a message within that time: not one Windows already
// counts as hung, nor one stopped.
bool answers(HWND window, std::int64_t milliseconds)
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK,
                               static_cast<UINT>(std::max<std::int64_t>(1, milliseconds)),
                               &result) != 0;
}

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

std::vector<HWND> SingleInstance::shownWindows(const wchar_t *windowClass)
{
    Search search{windowClass, {}};
    EnumWindows(collect, reinterpret_cast<LPARAM>(&search));
    return search.windows;
}

std::int64_t SingleInstance::tickCount()
{
    return static_cast<std::int64_t>(GetTickCount64());
}

SingleInstance::SingleInstance(Place place, const Clock &clock)
{
    m_mutex = CreateMutexW(nullptr, FALSE, place.mutex);
    // Without the mutex, a quiz of its own: a second window is better than none.
    if (!m_mutex)
        return;
    StartWait wait;
    const std::int64_t began = clock();
    std::int64_t elapsed = 0;
    for (DWORD look = 0;; look = lookMilliseconds) {
        // Free or abandoned: no quiz holds it, and this one is the session's from now on.
        const DWORD taken = WaitForSingleObject(m_mutex, look);
        m_owned = taken == WAIT_OBJECT_0 || taken == WAIT_ABANDONED;
        // Each window asked for a short while only: a quiz opened beside one that no longer
        // answered is asked too, and with the mutex free (when a window can only be such a
        // quiz) this start opens at once.
        const std::int64_t budget = std::min(wait.answerBudget(elapsed), askMilliseconds);
        HWND answering = nullptr;
        const std::vector<HWND> windows = shownWindows(place.windowClass);
        for (const HWND window : windows) {
            if (answers(window, budget)) {
                answering = window;
                break;
            }
        }
        StartWait::Seen seen = StartWait::Seen::Silent;
        if (answering)
            seen = StartWait::Seen::Answering;
        else if (m_owned || taken == WAIT_FAILED)
            seen = StartWait::Seen::Ended;
        else if (windows.empty())
            seen = StartWait::Seen::Starting;
        elapsed = clock() - began;
        switch (wait.next(seen, elapsed)) {
        case StartWait::Step::Open:
            return;
        case StartWait::Step::HandOver:
            bringToFront(answering);
            m_handedOver = true;
            return;
        case StartWait::Step::LookAgain:
            break;
        }
    }
}

SingleInstance::~SingleInstance()
{
    if (m_owned)
        ReleaseMutex(m_mutex);
    if (m_mutex)
        CloseHandle(m_mutex);
}
