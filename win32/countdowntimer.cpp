// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "countdowntimer.h"

namespace {

std::int64_t nowMicroseconds()
{
    LARGE_INTEGER frequency;
    LARGE_INTEGER counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return counterMicroseconds(counter.QuadPart, frequency.QuadPart);
}

} // namespace

std::int64_t counterMicroseconds(std::int64_t counter, std::int64_t frequency)
{
    // Whole seconds and the rest apart: counter * 1 000 000 would overflow after some days.
    return counter / frequency * 1'000'000 + counter % frequency * 1'000'000 / frequency;
}

CountdownTimer::CountdownTimer(int tickMilliseconds)
    : m_schedule(std::int64_t{tickMilliseconds} * 1000)
{}

void CountdownTimer::start(HWND window)
{
    // Switched on while it runs, the schedule keeps its deadline: set again for the time left.
    SetTimer(window, id, m_schedule.start(nowMicroseconds()), nullptr);
}

void CountdownTimer::stop(HWND window)
{
    m_schedule.stop();
    KillTimer(window, id);
}

bool CountdownTimer::fired(HWND window)
{
    const TickSchedule::Step step = m_schedule.fired(nowMicroseconds());
    // A message the timer queued before it was stopped: no tick, and no timer again.
    if (!m_schedule.running())
        return false;
    // Set again before the tick, which may stop the countdown or open a box.
    SetTimer(window, id, step.delayMilliseconds, nullptr);
    return step.tick;
}
