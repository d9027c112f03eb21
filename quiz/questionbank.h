// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QUIZ_QUESTIONBANK_H
#define QUIZ_QUESTIONBANK_H

#include <array>
#include <cstdint>
#include <string>

// Ten fixed questions, each with four answer captions and the number (1 to 4) of the right one.
// Six parallel columns, empty until fill().
class QuestionBank
{
public:
    static constexpr std::int16_t size = 10;

    template <typename T> using Column = std::array<T, size>;

    void fill();

    Column<std::string> questions;
    Column<std::string> answers1;
    Column<std::string> answers2;
    Column<std::string> answers3;
    Column<std::string> answers4;
    Column<std::int16_t> rightAnswers{};
};

#endif
