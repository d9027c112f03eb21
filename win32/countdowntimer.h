// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WIN32_COUNTDOWNTIMER_H
#define WIN32_COUNTDOWNTIMER_H

#include "tickschedule.h"

#include <windows.h>

#include <cstdint>
#include <functional>

// The countdown's ticks from a window's timer. Windows' timers are coarse, so the timer is set
// each time for what is left until the next tick, by the performance counter.
class CountdownTimer
{
public:
    // The window's timer, delivered as WM_TIMER with this identifier.
    static constexpr UINT_PTR id = 1;

    // What the countdown uses of the system: its clock and the window's timer. A test gives
    // its own, to move the time itself and see each setting of the timer.
    struct System
    {
        std::function<std::int64_t()> now; // microseconds on a monotonic clock
        std::function<void(HWND window, UINT delayMilliseconds)> set; // SetTimer
        std::function<void(HWND window)> kill;                        // KillTimer
    };
    // The performance counter and SetTimer.
    static System windows();

    explicit CountdownTimer(int tickMilliseconds, System system = windows());

    // Switched on while it runs, it touches no timer: the next tick comes when it was due.
    void start(HWND window);
    void stop(HWND window);
    // On the timer's WM_TIMER: sets it again and says whether a tick is due now.
    bool fired(HWND window);

private:
    TickSchedule m_schedule;
    System m_system;
};

// The performance counter's reading in microseconds, exactly (rounded down), for any frequency
// (counts per second), not only whole megahertz: 3.579545 MHz and 2.54 MHz are common.
std::int64_t counterMicroseconds(std::int64_t counter, std::int64_t frequency);

#endif
