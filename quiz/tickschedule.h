// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QUIZ_TICKSCHEDULE_H
#define QUIZ_TICKSCHEDULE_H

#include <cstdint>
#include <optional>

// When the countdown's timer fires. Windows rounds a timer's period up to its clock tick
// (about 15.6 ms), so a plain 200 ms timer would stretch a hundred ticks well past twenty
// seconds. Each tick is instead given a deadline on a monotonic clock, a whole number of
// periods after the start, and a one-shot timer is armed for the time left to it: late
// firings do not add up, and a firing that comes early only re-arms the timer. Both windows
// keep their countdown by it, so that they count a stalled process alike.
class TickSchedule
{
public:
    struct Step
    {
        bool tick;                  // a tick is due now
        unsigned delayMilliseconds; // arm the one-shot timer with this
    };

    explicit TickSchedule(std::int64_t periodMicroseconds);

    // Switches the countdown on at now (microseconds) and returns the delay to arm the timer
    // with. Switched on while it runs, it returns nothing: the timer armed for the tick due is
    // to be left alone. Set again, a window's timer starts its period over (Windows' and Qt's
    // alike, and Windows rounds a short delay up to its least), so pressing "Начнём!" again and
    // again would hold the next tick back.
    std::optional<unsigned> start(std::int64_t now);
    void stop() { m_running = false; }
    bool running() const { return m_running; }
    // The timer fired at now. While stopped it is a message queued before the stop: no tick,
    // and the timer is not to be armed again.
    Step fired(std::int64_t now);

private:
    unsigned delayTo(std::int64_t now) const;

    std::int64_t m_period;
    std::int64_t m_deadline = 0;
    bool m_running = false;
};

#endif
