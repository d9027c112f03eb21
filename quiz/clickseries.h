// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QUIZ_CLICKSERIES_H
#define QUIZ_CLICKSERIES_H

#include <cstdint>

// Whether a mouse press on an answer button answers. Many occasional users double-click every
// button; the second press of a double click (and the third of a triple one) would otherwise
// answer the next question, unread. A press answers only when it starts a series: when it does
// not follow the press before it within the platform's double-click time and distance.
class ClickSeries
{
public:
    struct Press
    {
        std::uint32_t milliseconds; // the platform's event time; it wraps, only differences count
        int x;                      // screen position, pixels
        int y;
    };
    struct Limits
    {
        std::uint32_t intervalMilliseconds; // the platform's double-click time
        int distanceX; // the largest difference on each axis that still continues a series
        int distanceY;
    };

    // True: the press starts a new series and answers. False: it continues the series of the
    // press before it and does not. Either way it is the press the next one is measured from.
    bool press(const Press &press, const Limits &limits);

private:
    Press m_previous{};
    bool m_hasPrevious = false;
};

#endif
