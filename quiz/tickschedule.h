// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TICKSCHEDULE_H
#define TICKSCHEDULE_H

#include <cstdint>

// When the countdown's timer fires. Windows rounds a timer's period up to its clock tick
// (about 15.6 ms), so a plain 200 ms timer would stretch a hundred ticks well past twenty
// seconds. Each tick is instead given a deadline on a monotonic clock, a whole number of
// periods after the start, and a one-shot timer is armed for the time left to it: late
// firings do not add up, and a firing that comes early only re-arms the timer.
class TickSchedule
{
public:
    struct Step
    {
        bool tick;                  // a tick is due now
        unsigned delayMilliseconds; // arm the one-shot timer with this
    };

    explicit TickSchedule(std::int64_t periodMicroseconds);

    // Starts a new period at now (microseconds); returns the delay to arm the timer with.
    unsigned start(std::int64_t now);
    // The timer fired at now.
    Step fired(std::int64_t now);

private:
    unsigned delayTo(std::int64_t now) const;

    std::int64_t m_period;
    std::int64_t m_deadline = 0;
};

#endif
