// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fakeview.h"
#include "questionbank.h"
#include "quizcontroller.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// Holds the question bank to a second copy of its texts and follows them to the screen. One test
// loads a controller over a FakeView and answers its way through, comparing each question and its
// four captions with their row. The others read the bank directly: blank before fill, then with
// the right answers of testsupport.h and with question 0 the longest.
struct ShownRow
{
    std::string question;
    std::array<std::string, 4> answers;
};

// Written out by hand, so that a typo in the bank (or a mended typo) shows up here.
const ShownRow expectedRows[] = {
    {"Стандарт компакт-дисков и дисководов, позволяющий осуществлять не только чтение, но и "
     "однократнуб запись данных на CD",
     {"CD-ROM", "DVD", "lomega ZIP", "CD - R"}},
    {"Инженер-проектировщик программных средств", {"Программист", "Хакер", "Модератор", "Юзер"}},
    {"Единица измерения частоты работы различных микропроцессорных устройств",
     {"МБ", "ГБ", "dpi", "MHz"}},
    {"Программное обеспечение это", {"SOFTWARE", "TRIALWARE", "FREEWARE", "SHAREWARE"}},
    {"Какую шину не включает в себя магистраль (системная шина)",
     {"Данных", "Памяти", "Адреса", "Управления"}},
    {"Принтер ударного действия это", {"Лазерный", "Струйный", "Матричный", "Plotter"}},
    {"Разрешающая способность мышей измеряется в:", {"к/б", "dpi", "ipg", "ide"}},
    {"Мышь это устройство", {"Управления", "Ввода", "Вывода", "передачи данных"}},
    {"К каким программам относится Visual Basic",
     {"Офисным", "Системным", "Мультимедийным", "Профессиональным"}},
    {"Устройство управления, похожее на перевёрнутую мышь",
     {"Tachpad", "БИС", "Trackball", "Chip"}},
};

TEST(QuestionBank, IsEmptyUntilFilledThenHoldsTheRightAnswerColumn)
{
    QuestionBank bank;
    EXPECT_TRUE(bank.questions[9].empty());
    EXPECT_EQ(bank.rightAnswers[9], 0);

    bank.fill();
    EXPECT_EQ(bank.rightAnswers, rightAnswer);
    for (int i = 0; i < QuestionBank::size; ++i) {
        SCOPED_TRACE(i);
        for (const auto *column :
             {&bank.questions, &bank.answers1, &bank.answers2, &bank.answers3, &bank.answers4})
            EXPECT_FALSE((*column)[i].empty());
    }
}

TEST(QuestionBank, EveryQuestionIsShownWithItsFourAnswersInOrder)
{
    FakeView view;
    QuizController controller(view);
    controller.onLoad();
    for (int i = 0; i < QuestionBank::size; ++i) {
        SCOPED_TRACE(i);
        // An ASSERT, because back() on an empty list is undefined. At i = 0 the one text expected
        // comes from onLoad, later ones from the answer that ends the pass before.
        ASSERT_EQ(view.questionTexts.size(), static_cast<std::size_t>(i + 1));
        EXPECT_EQ(view.questionTexts.back(), expectedRows[i].question);
        for (int n = 0; n < 4; ++n)
            EXPECT_EQ(view.captions[n], expectedRows[i].answers[n]) << "answer " << n + 1;
        // Answer 1 is wrong for question 0 and right for question 1, so the quiz is seen to move
        // on either way.
        controller.onAnswer(1);
    }
}

std::size_t codePoints(const std::string &utf8)
{
    std::size_t n = 0;
    // Counts the bytes that begin a character; continuation bytes are 10xxxxxx. "Ж" is D0 96: D0
    // masks to C0 and counts, 96 masks to 80 and does not.
    for (unsigned char c : utf8)
        n += (c & 0xC0) != 0x80;
    return n;
}

TEST(QuestionBank, QuestionZeroIsTheLongestTextAt117Characters)
{
    QuestionBank bank;
    bank.fill();
    EXPECT_EQ(codePoints(bank.questions[0]), 117u);
    // Strictly less, so a second text of 117 characters fails too.
    for (int i = 1; i < QuestionBank::size; ++i)
        EXPECT_LT(codePoints(bank.questions[i]), 117u) << i;
}

} // namespace
