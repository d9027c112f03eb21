// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The tests' measure of contrast, against the ratios WCAG's own examples give.

#include "contrast.h"

#include <gtest/gtest.h>

namespace {

struct Known
{
    const char *what;
    Rgb a;
    Rgb b;
    double ratio; // to two decimals
};

TEST(Contrast, MatchesWcagsRatios)
{
    const Known pairs[] = {
        {"black on white", {0, 0, 0}, {255, 255, 255}, 21.0},
        {"white on black", {255, 255, 255}, {0, 0, 0}, 21.0},
        {"a colour on itself", {0x35, 0x35, 0x35}, {0x35, 0x35, 0x35}, 1.0},
        {"#767676 on white, the lightest grey for text", {0x76, 0x76, 0x76}, {255, 255, 255}, 4.54},
        {"#949494 on white, the lightest for a focus ring",
         {0x94, 0x94, 0x94},
         {255, 255, 255},
         3.03},
    };
    for (const auto &p : pairs) {
        SCOPED_TRACE(p.what);
        EXPECT_NEAR(contrastRatio(p.a, p.b), p.ratio, 0.01);
    }
}

} // namespace
