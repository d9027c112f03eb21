// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clickseries.h"

#include <cstdlib>

bool ClickSeries::press(const Press &press, const Limits &limits)
{
    // Unsigned: a difference across the clock's wrap is still the time between the presses.
    const std::uint32_t elapsed = press.milliseconds - m_previous.milliseconds;
    const bool continues = m_hasPrevious && elapsed < limits.intervalMilliseconds &&
                           std::abs(press.x - m_previous.x) <= limits.distanceX &&
                           std::abs(press.y - m_previous.y) <= limits.distanceY;
    m_previous = press;
    m_hasPrevious = true;
    return !continues;
}
