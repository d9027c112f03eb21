// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "timeleft.h"

#include <gtest/gtest.h>

namespace {

// Pins the countdown's text at chosen tick counts. Five ticks make a second and a second begun
// counts whole: 6 ticks leave 94 / 5 = 18.8, shown as 19.
TEST(TimeLeft, CountsWholeSecondsLeftWithTheRightWordForm)
{
    // The 45 row leaves 11, which takes "секунд" although it ends in 1.
    const struct
    {
        std::int16_t elapsed;
        const char *text;
    } rows[] = {
        {0, "Осталось 20 секунд из 20"},  {1, "Осталось 20 секунд из 20"},
        {5, "Осталось 19 секунд из 20"},  {6, "Осталось 19 секунд из 20"},
        {10, "Осталось 18 секунд из 20"}, {55, "Осталось 9 секунд из 20"},
        {80, "Осталось 4 секунды из 20"}, {85, "Осталось 3 секунды из 20"},
        {95, "Осталась 1 секунда из 20"}, {99, "Осталась 1 секунда из 20"},
        {100, "Осталось 0 секунд из 20"}, {45, "Осталось 11 секунд из 20"},
        {90, "Осталось 2 секунды из 20"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(timeLeftText(row.elapsed, true), row.text) << row.elapsed << " ticks";
}

TEST(TimeLeft, SaysWhenTheCountdownIsStopped)
{
    // 70 ticks left make 14 seconds; stopping only puts a sentence in front.
    EXPECT_EQ(timeLeftText(30, false), "Отсчёт остановлен. Осталось 14 секунд из 20");
    EXPECT_EQ(timeLeftText(30, true), "Осталось 14 секунд из 20");
}

} // namespace
