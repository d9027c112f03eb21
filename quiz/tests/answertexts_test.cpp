// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "answertexts.h"

#include <gtest/gtest.h>

namespace {

// Checks two text helpers: the place string counts from 1 out of four, and the caption helper
// doubles every ampersand, whether single, repeated or last.
TEST(AnswerTexts, EachAnswerSaysItsPlace)
{
    EXPECT_EQ(answerPlace(1), "1 из 4");
    EXPECT_EQ(answerPlace(4), "4 из 4");
}

TEST(AnswerTexts, AmpersandsAreShownAsTyped)
{
    EXPECT_EQ(literalCaption("CD - R"), "CD - R");
    EXPECT_EQ(literalCaption("R&D"), "R&&D");
    EXPECT_EQ(literalCaption("&&&"), "&&&&&&");
    EXPECT_EQ(literalCaption("Ввод&"), "Ввод&&");
}

} // namespace
