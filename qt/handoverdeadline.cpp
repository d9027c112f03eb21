// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "handoverdeadline.h"

#include <algorithm>

HandOverDeadline::HandOverDeadline(Clock::time_point now)
    : m_end(now + starting)
{}

void HandOverDeadline::shown(Clock::time_point now)
{
    // Seen once: a quiz that shows its window again and again earns no longer wait.
    if (m_shown)
        return;
    m_shown = true;
    m_end = now + answer;
}

std::chrono::milliseconds HandOverDeadline::left(Clock::time_point now) const
{
    return std::max(std::chrono::duration_cast<std::chrono::milliseconds>(m_end - now),
                    std::chrono::milliseconds(0));
}
