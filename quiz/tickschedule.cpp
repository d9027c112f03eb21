// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tickschedule.h"

namespace {

// After a stall this long (a suspended machine, a debugger) the countdown goes on from now
// instead of delivering every missed tick at once.
constexpr std::int64_t resynchroniseAfter = 1'000'000;

} // namespace

TickSchedule::TickSchedule(std::int64_t periodMicroseconds)
    : m_period(periodMicroseconds)
{}

std::optional<unsigned> TickSchedule::start(std::int64_t now)
{
    if (m_running)
        return std::nullopt;
    m_running = true;
    m_deadline = now + m_period;
    return delayTo(now);
}

TickSchedule::Step TickSchedule::fired(std::int64_t now)
{
    if (!m_running)
        return {false, 0};
    if (now < m_deadline)
        return {false, delayTo(now)};
    m_deadline += m_period;
    if (now - m_deadline > resynchroniseAfter)
        m_deadline = now + m_period;
    return {true, delayTo(now)};
}

unsigned TickSchedule::delayTo(std::int64_t now) const
{
    // Rounded up: a timer that fires before the deadline only costs a re-arm.
    const std::int64_t left = m_deadline - now;
    return left <= 0 ? 0 : static_cast<unsigned>((left + 999) / 1000);
}
