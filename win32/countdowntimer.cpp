// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "countdowntimer.h"

#include <utility>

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

CountdownTimer::System CountdownTimer::windows()
{
    return {nowMicroseconds, [](HWND window, UINT delay) { SetTimer(window, id, delay, nullptr); },
            [](HWND window) { KillTimer(window, id); }};
}

CountdownTimer::CountdownTimer(int tickMilliseconds, System system)
    : m_schedule(std::int64_t{tickMilliseconds} * 1000)
    , m_system(std::move(system))
{}

void CountdownTimer::start(HWND window)
{
    // Running, its timer is set for the tick due. SetTimer on it would start the period over,
    // at least USER_TIMER_MINIMUM from now: presses faster than that would hold the tick back.
    if (const std::optional<unsigned> delay = m_schedule.start(m_system.now()))
        m_system.set(window, *delay);
}

void CountdownTimer::stop(HWND window)
{
    m_schedule.stop();
    m_system.kill(window);
}

bool CountdownTimer::fired(HWND window)
{
    const TickSchedule::Step step = m_schedule.fired(m_system.now());
    // A message the timer queued before it was stopped: no tick, and no timer again.
    if (!m_schedule.running())
        return false;
    // Set again before the tick, which may stop the countdown or open a box.
    m_system.set(window, step.delayMilliseconds);
    return step.tick;
}
