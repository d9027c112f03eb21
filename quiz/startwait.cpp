// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startwait.h"

#include <algorithm>

// Decides at each look whether to wait on, hand over or open, under two limits: one on the whole
// wait, one on an unbroken silence.
StartWait::StartWait(std::int64_t starting, std::int64_t answer)
    : m_starting(starting)
    , m_answer(answer)
{}

StartWait::Step StartWait::next(Seen seen, std::int64_t elapsed)
{
    switch (seen) {
    case Seen::Ended:
        return Step::Open;
    case Seen::Answering:
        return Step::HandOver;
    case Seen::Silent:
        // Only the first silent look sets the mark; moving it each time would restart the count.
        if (!m_silentSince)
            m_silentSince = elapsed;
        if (elapsed - *m_silentSince >= m_answer)
            return Step::Open;
        break;
    case Seen::Starting:
        // A window that went again is timed afresh when it shows again.
        m_silentSince.reset();
        break;
    }
    return elapsed >= m_starting ? Step::Open : Step::LookAgain;
}

std::int64_t StartWait::answerBudget(std::int64_t elapsed) const
{
    const std::int64_t silentLeft =
        m_silentSince ? m_answer - (elapsed - *m_silentSince) : m_answer;
    // The nearer limit counts, and a passed one gives 0: with limits 30 and 5, silent since 10, at
    // 12 it is min(18, 3) = 3.
    return std::max<std::int64_t>(0, std::min(m_starting - elapsed, silentLeft));
}
