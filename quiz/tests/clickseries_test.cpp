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
std::vector<bool> answering(const std::vector<ClickSeries::Press> &presses)
{
    ClickSeries series;
    std::vector<bool> answers;
    answers.reserve(presses.size());
    for (const ClickSeries::Press &press : presses)
        answers.push_back(series.press(press, limits));
    return answers;
}

TEST(ClickSeries, OnlyThePressThatStartsASeriesAnswers)
{
    const struct
    {
        const char *what;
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

} // namespace
