// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dismissguard.h"

#include <algorithm>

DismissGuard::DismissGuard(std::uint32_t openedMilliseconds, std::uint32_t holdMilliseconds)
    : m_opened(openedMilliseconds)
    , m_hold(holdMilliseconds)
{}

bool DismissGuard::takes(const Input &input)
{
    const auto down = std::find(m_down.begin(), m_down.end(), input.id);
    const bool held = down != m_down.end();
    // The second half of a repeat that came unmarked: the key is still down, taken or refused
    // as its press was.
    if (input.phase == Phase::Down && input.stamp != 0 && input.id == m_lastRelease.id &&
        input.stamp == m_lastRelease.stamp) {
        if (m_lastRelease.taken && !held)
            m_down.push_back(input.id);
        return m_lastRelease.taken;
    }
    switch (input.phase) {
    case Phase::Down: {
        // Signed: a press stamped a little before the box appeared is before it, not a wrap
        // of the clock later.
        const auto since = static_cast<std::int32_t>(input.milliseconds - m_opened);
        if (input.dismisses && (since < 0 || static_cast<std::uint32_t>(since) < m_hold))
            return false;
        if (!held)
            m_down.push_back(input.id);
        return true;
    }
    case Phase::Repeat:
        return held;
    case Phase::Up:
        m_lastRelease = {input.id, input.stamp, held};
        if (held)
            m_down.erase(down);
        return held;
    }
    return false;
}
