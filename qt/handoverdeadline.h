// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QT_HANDOVERDEADLINE_H
#define QT_HANDOVERDEADLINE_H

#include <chrono>

// How long a later start waits for the quiz that runs before it opens a quiz of its own. A quiz
// still starting (its place taken, no window yet) is waited for, so that a slow PC's double
// click still gives one quiz; one that has shown its window answers at once, or it is stopped
// or hung and keeps no one from the quiz. Every wait of a start ends by this one deadline.
class HandOverDeadline
{
public:
    using Clock = std::chrono::steady_clock;
    // The longest wait for a quiz that has not shown its window yet.
    static constexpr std::chrono::milliseconds starting{20000};
    // The longest wait for an answer from one that has.
    static constexpr std::chrono::milliseconds answer{3000};

    explicit HandOverDeadline(Clock::time_point now);

    // The running quiz has shown its window, seen at `now`: it has `answer` from then, once.
    void shown(Clock::time_point now);
    bool passed(Clock::time_point now) const { return now >= m_end; }
    // What is left of the wait at `now`, none once passed.
    std::chrono::milliseconds left(Clock::time_point now) const;

private:
    Clock::time_point m_end;
    bool m_shown = false;
};

#endif
