// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clickseries.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Windows' defaults: 500 ms, a 4 x 4 pixel rectangle around the press before.
constexpr ClickSeries::Limits limits{500, 2, 2};

// Which of the presses answer, fed in order to one series.
std::vector<bool> answering(const std::vector<ClickSeries::Press> &presses,
                            const ClickSeries::Limits &limits = ::limits)
{
    // One series takes the whole list, because a verdict depends on the press before it; a new
    // series per call keeps the cases apart.
    ClickSeries series;
    std::vector<bool> answers;
    answers.reserve(presses.size());
    for (const ClickSeries::Press &press : presses)
        answers.push_back(series.press(press, limits));
    return answers;
}

// A press continues the series when it comes less than 500 ms after the previous press and lies
// within 2 pixels of it on both axes. The triple click's last press is 800 ms after the first but
// 400 after the second, so it still continues.
TEST(ClickSeries, OnlyThePressThatStartsASeriesAnswers)
{
    const struct
    {
        const char *what;
        // Each press is a time in milliseconds, then x and y. In the wrap case 0x40 - 0xFFFFFF00
        // is 0x140 in 32-bit arithmetic, so the gap is 320 ms and the second press continues.
        std::vector<ClickSeries::Press> presses;
        std::vector<bool> answers;
    } cases[] = {
        {"a single click", {{1000, 50, 50}}, {true}},
        {"a double click", {{1000, 50, 50}, {1150, 50, 50}}, {true, false}},
        {"a triple click, each within the time of the one before",
         {{1000, 50, 50}, {1400, 51, 49}, {1800, 52, 48}},
         {true, false, false}},
        {"the same spot after the double-click time",
         {{1000, 50, 50}, {1500, 50, 50}},
         {true, true}},
        {"another answer in quick succession", {{1000, 50, 50}, {1100, 400, 50}}, {true, true}},
        {"just beyond the distance, across and down",
         {{1000, 50, 50}, {1100, 53, 50}, {1200, 53, 53}},
         {true, true, true}},
        {"at the distance", {{1000, 50, 50}, {1100, 52, 48}}, {true, false}},
        {"across the wrap of the clock", {{0xFFFFFF00u, 50, 50}, {0x40, 50, 50}}, {true, false}},
        {"a press at time zero first", {{0, 0, 0}}, {true}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(answering(c.presses), c.answers);
    }
}

// Windows lets the double-click rectangle have unequal sides; each axis keeps its own limit.
TEST(ClickSeries, EachAxisHasItsOwnDistance)
{
    // A limit is the reach to either side of the previous press, half the rectangle's side: 2
    // allows 48 to 52 around x = 50.
    constexpr ClickSeries::Limits narrow{500, 2, 10}; // 4 px wide, 20 px high
    constexpr ClickSeries::Limits wide{500, 10, 2};   // 20 px wide, 4 px high
    const struct
    {
        const char *what;
        ClickSeries::Limits limits;
        // Comes 100 ms after a first press at (50, 50), well within 500 ms, so the distance alone
        // decides.
        ClickSeries::Press second;
        bool answers;
    } cases[] = {
        {"narrow: 8 px lower continues", narrow, {1100, 50, 58}, false},
        {"narrow: 8 px higher continues", narrow, {1100, 50, 42}, false},
        {"narrow: 8 px to the side is a new click", narrow, {1100, 58, 50}, true},
        {"narrow: 11 px lower is a new click", narrow, {1100, 50, 61}, true},
        {"wide: 8 px to the side continues", wide, {1100, 42, 50}, false},
        {"wide: 8 px lower is a new click", wide, {1100, 50, 58}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(answering({{1000, 50, 50}, c.second}, c.limits),
                  (std::vector<bool>{true, c.answers}));
    }
}

} // namespace
