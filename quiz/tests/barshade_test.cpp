// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barshade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Checks the fill that barShade derives from a background: it must stand at least 45 away, go
// darker on light backgrounds and lighter on dark ones, and keep its channels within 0 to 255. The
// distance is the largest difference in a single channel, so white against grey 134 gives 255 -
// 134 = 121.
int distance(Rgb a, Rgb b)
{
    return std::max(
        {std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
}

TEST(BarShade, AFullBarStandsOutFromAnyBackground)
{
    const struct
    {
        const char *what;
        Rgb background;
        // Whether the fill's channel sum must fall below the background's; greys 96 and 97 pin the
        // point where the direction flips.
        bool darker;
    } cases[] = {
        {"Windows' title blue", {0x99, 0xb4, 0xd1}, true},
        {"a light highlight", {0xcc, 0xe4, 0xf7}, true},
        {"white", {255, 255, 255}, true},
        {"a dark highlight", {0x1d, 0x54, 0x7a}, false},
        {"black", {0, 0, 0}, false},
        {"just dark enough", {96, 96, 96}, false},
        {"just light enough", {97, 97, 97}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Rgb fill = barShade(c.background);
        EXPECT_GE(distance(fill, c.background), 45);
        const int sum = fill.red + fill.green + fill.blue;
        const int background = c.background.red + c.background.green + c.background.blue;
        EXPECT_EQ(sum < background, c.darker);
        for (int channel : {fill.red, fill.green, fill.blue}) {
            EXPECT_GE(channel, 0);
            EXPECT_LE(channel, 255);
        }
    }
    EXPECT_EQ(barShade({255, 255, 255}), (Rgb{134, 134, 134}));
    EXPECT_EQ(barShade({0, 0, 0}), (Rgb{153, 153, 153}));
}

} // namespace
