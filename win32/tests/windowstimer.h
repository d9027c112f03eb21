// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WIN32_TESTS_WINDOWSTIMER_H
#define WIN32_TESTS_WINDOWSTIMER_H

#include "countdowntimer.h"

#include <cstdint>

// The countdown's clock and window timer in a test's hands, the timer as Windows runs one: set,
// it fires every delay (never less than USER_TIMER_MINIMUM) from the moment it was set, and set
// again it starts its period over. The clock moves only when the test moves it, so what the
// countdown does is the same on any machine.
class WindowsTimer
{
public:
    CountdownTimer::System system();

    // Whether the timer fires now; if so it has, and its next period begins.
    bool takeDue();

    std::int64_t now = 0; // microseconds
    bool set = false;
    std::int64_t due = 0;
    int settings = 0;
    // Settings of a timer that was set and had not fired since: each put its firing off.
    int restarts = 0;

private:
    std::int64_t m_period = 0;
    bool m_firedSinceSet = false;
};

#endif
