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
    return counter.QuadPart / frequency.QuadPart * 1'000'000 +
           counter.QuadPart % frequency.QuadPart * 1'000'000 / frequency.QuadPart;
}

} // namespace

CountdownTimer::CountdownTimer(int tickMilliseconds)
    : m_schedule(std::int64_t{tickMilliseconds} * 1000)
{}

void CountdownTimer::start(HWND window)
{
    m_running = true;
    SetTimer(window, id, m_schedule.start(nowMicroseconds()), nullptr);
}

void CountdownTimer::stop(HWND window)
{
    m_running = false;
    m_schedule.stop();
    KillTimer(window, id);
}

bool CountdownTimer::fired(HWND window)
{
    // A message the timer queued before it was stopped.
    if (!m_running)
        return false;
    const TickSchedule::Step step = m_schedule.fired(nowMicroseconds());
    // Set again before the tick, which may stop the countdown or open a box.
    SetTimer(window, id, step.delayMilliseconds, nullptr);
    return step.tick;
}
