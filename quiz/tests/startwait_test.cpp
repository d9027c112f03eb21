// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startwait.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Seen = StartWait::Seen;
using Step = StartWait::Step;

// One scripted observation: `seen` and `at` go into StartWait::next, and `step` is what it must
// return. Times count from the start, not from the look before, so they rise within a case.
struct Look
{
    Seen seen;
    std::int64_t at; // milliseconds after the start began
    Step step;       // what the start must do then
};

// A sequence of looks fed in order to a single StartWait, since what a look leads to depends on
// the ones before it.
struct Case
{
    const char *what;
    std::vector<Look> looks;
};

// The deadlines are the program's own; the clock is the test's.
TEST(StartWait, EveryWayOfWaitingEndsByItsDeadline)
{
    // The looks sit on both sides of each deadline: at 19999 the start still waits, at 20000 it
    // opens, so a deadline counts as passed on its exact millisecond. In the case timed afresh,
    // Silent at 0 would run out at 3000, but Starting at 2000 drops that, and Silent at 5000 gives
    // 8000. In the last case, silence from 18500 would last until 21500, so the overall 20000
    // comes first.
    const Case cases[] = {
        {"no quiz runs", {{Seen::Ended, 0, Step::Open}}},
        {"a quiz that answers", {{Seen::Answering, 0, Step::HandOver}}},
        {"a quiz that never shows its window",
         {{Seen::Starting, 0, Step::LookAgain},
          {Seen::Starting, 19999, Step::LookAgain},
          {Seen::Starting, 20000, Step::Open}}},
        {"a slow machine's double click: the window shows late",
         {{Seen::Starting, 0, Step::LookAgain},
          {Seen::Starting, 12000, Step::LookAgain},
          {Seen::Answering, 12050, Step::HandOver}}},
        {"the running quiz ends during the wait",
         {{Seen::Starting, 0, Step::LookAgain}, {Seen::Ended, 1500, Step::Open}}},
        {"a window that stops answering: three seconds from the first look that found it so",
         {{Seen::Starting, 0, Step::LookAgain},
          {Seen::Silent, 1000, Step::LookAgain},
          {Seen::Silent, 3999, Step::LookAgain},
          {Seen::Silent, 4000, Step::Open}}},
        {"a window busy for a while, answering within the three seconds",
         {{Seen::Silent, 0, Step::LookAgain},
          {Seen::Silent, 2900, Step::LookAgain},
          {Seen::Answering, 2950, Step::HandOver}}},
        {"a window that went and came again is timed afresh",
         {{Seen::Silent, 0, Step::LookAgain},
          {Seen::Starting, 2000, Step::LookAgain},
          {Seen::Silent, 5000, Step::LookAgain},
          {Seen::Silent, 7999, Step::LookAgain},
          {Seen::Silent, 8000, Step::Open}}},
        {"a window that shows late and does not answer: the overall deadline still holds",
         {{Seen::Starting, 0, Step::LookAgain},
          {Seen::Silent, 18500, Step::LookAgain},
          {Seen::Silent, 20000, Step::Open}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for every case, so that a silence begun in one case cannot shorten the
        // next.
        StartWait wait;
        for (const Look &look : c.looks) {
            SCOPED_TRACE(look.at);
            EXPECT_EQ(wait.next(look.seen, look.at), look.step);
        }
    }
}

TEST(StartWait, ALookWaitsForAnAnswerNoLongerThanTheFirstDeadlineLeft)
{
    StartWait wait;
    // The full 20000 ms are left here, so the budget is capped by answerMilliseconds.
    EXPECT_EQ(wait.answerBudget(0), StartWait::answerMilliseconds);
    EXPECT_EQ(wait.answerBudget(18000), 2000); // the overall deadline first
    // The first silent look sets a nearer deadline, 1000 + 3000 = 4000, which leaves 1500 at 2500.
    wait.next(Seen::Silent, 1000);
    EXPECT_EQ(wait.answerBudget(2500), 1500);
    EXPECT_EQ(wait.answerBudget(4000), 0);
    // Past the deadline the budget stays at zero and does not turn negative.
    EXPECT_EQ(wait.answerBudget(4500), 0);
}

} // namespace
