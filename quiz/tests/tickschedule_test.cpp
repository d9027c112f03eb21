// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tickschedule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr std::int64_t period = 200'000; // microseconds

// A timer as Windows runs one: it fires no sooner than asked, at the next clock tick of the
// given granularity, plus a latency.
struct Clock
{
    std::int64_t granularity;
    std::int64_t latency;

    std::int64_t fireAfter(std::int64_t now, unsigned delayMilliseconds) const
    {
        const std::int64_t due = now + std::int64_t{delayMilliseconds} * 1000;
        const std::int64_t rounded = (due + granularity - 1) / granularity * granularity;
        return rounded + latency;
    }
};

// Runs a hundred ticks from time zero and returns when each of them came.
std::vector<std::int64_t> hundredTicks(const Clock &clock)
{
    TickSchedule schedule(period);
    std::vector<std::int64_t> ticks;
    std::int64_t now = 0;
    unsigned delay = *schedule.start(now);
    while (ticks.size() < 100) {
        now = clock.fireAfter(now, delay);
        const TickSchedule::Step step = schedule.fired(now);
        if (step.tick)
            ticks.push_back(now);
        delay = step.delayMilliseconds;
    }
    return ticks;
}

TEST(TickSchedule, AHundredTicksTakeTwentySecondsWhateverTheTimerResolution)
{
    const struct
    {
        std::int64_t granularity;
        std::int64_t latency;
    } clocks[] = {{1, 0}, {15'625, 0}, {15'625, 900}, {10'000, 3'000}, {16'000, 15'000}};
    for (const auto &c : clocks) {
        SCOPED_TRACE(testing::Message()
                     << "granularity " << c.granularity << " us, latency " << c.latency << " us");
        const std::vector<std::int64_t> ticks = hundredTicks({c.granularity, c.latency});
        // Within a clock tick and the latency of twenty seconds: no drift builds up.
        EXPECT_GE(ticks.back(), 20'000'000);
        EXPECT_LE(ticks.back(), 20'000'000 + c.granularity + c.latency);
        for (std::size_t i = 0; i < ticks.size(); ++i)
            ASSERT_GE(ticks[i], std::int64_t(i + 1) * period) << "tick " << i + 1 << " early";
    }
}

TEST(TickSchedule, AnEarlyFiringOnlyRearms)
{
    TickSchedule schedule(period);
    EXPECT_EQ(schedule.start(0), 200u);
    const TickSchedule::Step early = schedule.fired(150'000);
    EXPECT_FALSE(early.tick);
    EXPECT_EQ(early.delayMilliseconds, 50u);
    const TickSchedule::Step due = schedule.fired(200'400);
    EXPECT_TRUE(due.tick);
    EXPECT_EQ(due.delayMilliseconds, 200u); // 199.6 ms to the next, rounded up
}

TEST(TickSchedule, ALateTickIsCaughtUpButAStallIsNot)
{
    TickSchedule schedule(period);
    schedule.start(0);
    // 30 ms late: the next deadline stays at 400 ms.
    EXPECT_EQ(schedule.fired(230'000).delayMilliseconds, 170u);
    // Far behind after a stall: one tick now, the next a whole period later.
    const TickSchedule::Step afterStall = schedule.fired(5'000'000);
    EXPECT_TRUE(afterStall.tick);
    EXPECT_EQ(afterStall.delayMilliseconds, 200u);
}

TEST(TickSchedule, SwitchedOnWhileRunningItLeavesTheTimerAlone)
{
    TickSchedule schedule(period);
    schedule.start(0);
    // Pressed again and again, faster than a tick and up to the deadline: no timer to set, and
    // the deadline stays at 200 ms.
    for (std::int64_t now : {1, 50'000, 150'000, 199'000, 199'999, 200'000, 250'000})
        EXPECT_EQ(schedule.start(now), std::nullopt) << "at " << now;
    EXPECT_TRUE(schedule.running());
    EXPECT_TRUE(schedule.fired(200'000).tick);
    EXPECT_EQ(schedule.start(390'000), std::nullopt);
    EXPECT_FALSE(schedule.fired(399'999).tick);
    EXPECT_TRUE(schedule.fired(400'000).tick);
}

TEST(TickSchedule, AfterAStopStartingBeginsAWholePeriod)
{
    TickSchedule schedule(period);
    EXPECT_FALSE(schedule.running());
    schedule.start(0);
    schedule.fired(200'000);
    schedule.stop();
    EXPECT_FALSE(schedule.running());
    // A firing queued before the stop is no tick, and asks for no timer.
    const TickSchedule::Step queued = schedule.fired(400'000);
    EXPECT_FALSE(queued.tick);
    EXPECT_EQ(queued.delayMilliseconds, 0u);
    EXPECT_EQ(schedule.start(410'000), 200u);
    EXPECT_TRUE(schedule.running());
    EXPECT_FALSE(schedule.fired(520'000).tick);
    EXPECT_TRUE(schedule.fired(610'000).tick);
}

} // namespace
