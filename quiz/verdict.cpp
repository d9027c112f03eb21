// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "verdict.h"

std::string verdictText(std::int16_t k1)
{
    // The leading comma and the stray space of the last row are the quiz's own wording.
    if (k1 == 10)
        return ",ты избранный. Количество правильных ответов из десяти: ";
    if (k1 == 9)
        return ",ты интеллектуал. Количество правильных ответов из десяти: ";
    if (k1 == 8)
        return ",ты нормальный человек. Количество правильных ответов из десяти: ";
    return " ,ты несовместим с ПК. Количество правильных ответов из десяти: ";
}

std::string formatScore(std::int16_t k1)
{
    return ' ' + std::to_string(k1);
}

std::string resultMessage(const std::string &fullName, std::int16_t k1)
{
    return "Уважаемый " + fullName + verdictText(k1) + formatScore(k1);
}
