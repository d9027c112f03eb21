// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "verdict.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Pins the wording of the result: the verdict for a score, the score as text, and the message that
// joins greeting, name, verdict and score. Scores 10, 9 and 8 have a verdict each, and the lower
// ones tried here share the last.
const std::string chosen = ",ты избранный. Количество правильных ответов из десяти: ";
const std::string bright = ",ты интеллектуал. Количество правильных ответов из десяти: ";
const std::string normal = ",ты нормальный человек. Количество правильных ответов из десяти: ";
// Unlike the other three it begins with a space, so the message reads "Петров ,ты", and an empty
// name leaves two spaces after "Уважаемый".
const std::string lost = " ,ты несовместим с ПК. Количество правильных ответов из десяти: ";

TEST(Verdict, EachScoreTakesItsRow)
{
    const struct
    {
        std::int16_t score;
        const std::string &verdict;
    } rows[] = {{10, chosen}, {9, bright}, {8, normal}, {7, lost}, {3, lost}, {1, lost}, {0, lost}};
    for (const auto &row : rows)
        EXPECT_EQ(verdictText(row.score), row.verdict) << row.score;
}

TEST(Verdict, ScoreHasOneLeadingSpaceAndNoLeadingZeros)
{
    // The verdict ends in a space as well, hence the two spaces before the number in the messages
    // below.
    EXPECT_EQ(formatScore(10), " 10");
    EXPECT_EQ(formatScore(7), " 7");
    EXPECT_EQ(formatScore(0), " 0");
}

TEST(Verdict, ResultMessageIsTheExactText)
{
    const struct
    {
        const char *name;
        std::int16_t score;
        // Spelled out whole instead of joined from the constants above, so that a slip in the
        // joining shows.
        std::string message;
    } rows[] = {
        {"Иван Петров", 10,
         "Уважаемый Иван Петров,ты избранный. Количество правильных ответов из десяти:  10"},
        {"Иван Петров", 9,
         "Уважаемый Иван Петров,ты интеллектуал. Количество правильных ответов из десяти:  9"},
        {"Иван Петров", 8,
         "Уважаемый Иван Петров,ты нормальный человек. Количество правильных ответов из десяти:  "
         "8"},
        {"Иван Петров", 7,
         "Уважаемый Иван Петров ,ты несовместим с ПК. Количество правильных ответов из десяти:  7"},
        {"Иван Петров", 0,
         "Уважаемый Иван Петров ,ты несовместим с ПК. Количество правильных ответов из десяти:  0"},
        {"", 10, "Уважаемый ,ты избранный. Количество правильных ответов из десяти:  10"},
        {"", 0, "Уважаемый  ,ты несовместим с ПК. Количество правильных ответов из десяти:  0"},
        // The name goes in as typed: no trimming, markup left alone.
        {"  <b>Оля</b> ", 9,
         "Уважаемый   <b>Оля</b> ,ты интеллектуал. Количество правильных ответов из десяти:  9"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(resultMessage(row.name, row.score), row.message)
            << '"' << row.name << "\" " << row.score;
}

} // namespace
