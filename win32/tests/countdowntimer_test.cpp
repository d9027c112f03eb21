// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The countdown's window timer, and the performance counter read as time, at frequencies
// Windows PCs report.

#include "countdowntimer.h"
#include "windowstimer.h"

#include <gtest/gtest.h>

namespace {

struct Reading
{
    std::int64_t frequency; // counts per second
    std::int64_t counter;
    std::int64_t microseconds;
};

TEST(Win32CountdownTimer, TheCounterIsReadExactlyAtAnyFrequency)
{
    const Reading readings[] = {
        // The ACPI timer's 3.579545 MHz: an hour and just under half a second.
        {3'579'545, 3'579'545LL * 3600 + 1'789'772, 3'600'499'999},
        // 2.54 MHz, after a week.
        {2'540'000, 2'540'000LL * 604'800 + 1'234'567, 604'800'486'050},
        // A frequency of no round number at all, one count short of a whole second.
        {2'337'919, 2'337'919LL * 1'000'003 + 2'337'918, 1'000'003'999'999},
        // Windows 10's and Wine's 10 MHz, after a day.
        {10'000'000, 10'000'000LL * 86'400 + 9'999'999, 86'400'999'999},
        // A gigahertz counter, years in: no overflow.
        {1'000'000'000, 123'456'789'012'345'678, 123'456'789'012'345},
        {3'579'545, 9'214'148'664'817'146, 2'574'111'699'899'609},
        {3'579'545, 0, 0},
        {3'579'545, 3, 0},
        {3'579'545, 4, 1},
    };
    for (const Reading &r : readings) {
        SCOPED_TRACE(testing::Message() << r.counter << " at " << r.frequency << " Hz");
        EXPECT_EQ(counterMicroseconds(r.counter, r.frequency), r.microseconds);
    }
}

// Switched on while it runs, faster than a window's timer can fire, up to its deadline: the
// timer set for the tick due is left alone, and the tick comes then. After a stop it is set.
TEST(Win32CountdownTimer, SwitchedOnWhileRunningItSetsNoTimer)
{
    WindowsTimer timer;
    CountdownTimer countdown(200, timer.system());
    countdown.start(nullptr);
    ASSERT_EQ(timer.settings, 1);
    ASSERT_EQ(timer.due, 200'000);
    for (std::int64_t now : {1'000, 50'000, 150'000, 195'000, 199'999, 200'000}) {
        timer.now = now;
        countdown.start(nullptr);
        EXPECT_EQ(timer.settings, 1) << "set again at " << now << " us";
    }
    ASSERT_TRUE(timer.takeDue());
    EXPECT_TRUE(countdown.fired(nullptr));
    EXPECT_EQ(timer.due, 400'000);
    timer.now = 399'000;
    countdown.start(nullptr);
    EXPECT_EQ(timer.restarts, 0);

    countdown.stop(nullptr);
    EXPECT_FALSE(timer.set);
    timer.now = 1'000'000;
    countdown.start(nullptr);
    EXPECT_TRUE(timer.set);
    EXPECT_EQ(timer.due, 1'200'000);
    EXPECT_EQ(timer.restarts, 0);
}

} // namespace
