// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QUIZ_TESTS_CONTRAST_H
#define QUIZ_TESTS_CONTRAST_H

#include "barshade.h"

#include <algorithm>
#include <cmath>

// WCAG's relative luminance of a colour, 0 for black to 1 for white.
inline double relativeLuminance(Rgb colour)
{
    const auto channel = [](int value) {
        const double v = value / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red) + 0.7152 * channel(colour.green) +
           0.0722 * channel(colour.blue);
}

// WCAG's contrast ratio of two colours, from 1 (the same) to 21 (black and white).
inline double contrastRatio(Rgb a, Rgb b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

#endif
