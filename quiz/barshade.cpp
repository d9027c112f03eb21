// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barshade.h"

#include <algorithm>

Rgb barShade(Rgb background)
{
    const auto [r, g, b] = background;
    // The lightness of HSL, as desktops judge a colour light or dark.
    const int lightness = (std::max({r, g, b}) + std::min({r, g, b})) / 2;
    if (lightness > 96)
        return {r * 10 / 19, g * 10 / 19, b * 10 / 19};
    // Three fifths of the way to white.
    return {r + (255 - r) * 3 / 5, g + (255 - g) * 3 / 5, b + (255 - b) * 3 / 5};
}
