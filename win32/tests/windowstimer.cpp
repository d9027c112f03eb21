// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowstimer.h"

#include <algorithm>

// Simulates a window timer on a clock in microseconds: the callbacks read the clock and arm or
// disarm the timer, which takeDue polls. They capture this, so the object must outlive them and
// not move.
CountdownTimer::System WindowsTimer::system()
{
    return {[this] { return now; },
            [this](HWND, UINT delayMilliseconds) {
                ++settings;
                if (set && !m_firedSinceSet)
                    ++restarts;
                set = true;
                m_firedSinceSet = false;
                m_period =
                    std::int64_t{std::max<UINT>(delayMilliseconds, USER_TIMER_MINIMUM)} * 1000;
                due = now + m_period;
            },
            [this](HWND) { set = false; }};
}

bool WindowsTimer::takeDue()
{
    if (!set || now < due)
        return false;
    m_firedSinceSet = true;
    // Counted from now, so missed periods collapse: with a period of 10000 due at 10000, a call at
    // 35000 fires once and the next is due at 45000.
    due = now + m_period;
    return true;
}
