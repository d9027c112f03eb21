// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "questionbank.h"

#include <cstddef>

namespace {

// Holds the quiz content as a constant table, one row to a question, and copies it into the bank's
// parallel columns. fill writes all fields of a row at the same index, so a question, its answers
// and its right number stay aligned. Running it again overwrites the columns with the same
// content.
struct Row
{
    const char *question;
    const char *answer1;
    const char *answer2;
    const char *answer3;
    const char *answer4;
    // Counted from 1 like the answer fields, so 4 means answer4; the controller compares it with
    // the number of the answer given.
    std::int16_t right;
};

// The content as the quiz has always had it, typos and question 7's answer included.
constexpr Row rows[QuestionBank::size] = {
    {"Стандарт компакт-дисков и дисководов, позволяющий осуществлять не только чтение, но и "
     "однократнуб запись данных на CD",
     "CD-ROM", "DVD", "lomega ZIP", "CD - R", 4},
    {"Инженер-проектировщик программных средств", "Программист", "Хакер", "Модератор", "Юзер", 1},
    {"Единица измерения частоты работы различных микропроцессорных устройств", "МБ", "ГБ", "dpi",
     "MHz", 4},
    {"Программное обеспечение это", "SOFTWARE", "TRIALWARE", "FREEWARE", "SHAREWARE", 1},
    {"Какую шину не включает в себя магистраль (системная шина)", "Данных", "Памяти", "Адреса",
     "Управления", 2},
    {"Принтер ударного действия это", "Лазерный", "Струйный", "Матричный", "Plotter", 3},
    {"Разрешающая способность мышей измеряется в:", "к/б", "dpi", "ipg", "ide", 2},
    {"Мышь это устройство", "Управления", "Ввода", "Вывода", "передачи данных", 1},
    {"К каким программам относится Visual Basic", "Офисным", "Системным", "Мультимедийным",
     "Профессиональным", 4},
    {"Устройство управления, похожее на перевёрнутую мышь", "Tachpad", "БИС", "Trackball", "Chip",
     3},
};

} // namespace

void QuestionBank::fill()
{
    // The table and the columns both take their length from QuestionBank::size, which keeps the
    // unchecked indexing in range.
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        // Each row must be written out: with fewer rows than size the rest would hold null
        // pointers, which a std::string cannot be assigned from.
        questions[i] = rows[i].question;
        answers1[i] = rows[i].answer1;
        answers2[i] = rows[i].answer2;
        answers3[i] = rows[i].answer3;
        answers4[i] = rows[i].answer4;
        rightAnswers[i] = rows[i].right;
    }
}
