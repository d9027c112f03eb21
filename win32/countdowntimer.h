// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef COUNTDOWNTIMER_H
#define COUNTDOWNTIMER_H

#include "tickschedule.h"

#include <windows.h>

// The countdown's ticks from a window's timer. Windows' timers are coarse, so the timer is set
// each time for what is left until the next tick, by the performance counter.
class CountdownTimer
{
public:
    // The window's timer, delivered as WM_TIMER with this identifier.
    static constexpr UINT_PTR id = 1;

    explicit CountdownTimer(int tickMilliseconds);

    void start(HWND window);
    void stop(HWND window);
    // On the timer's WM_TIMER: sets it again and says whether a tick is due now.
    bool fired(HWND window);

private:
    TickSchedule m_schedule;
    bool m_running = false;
};

#endif
