// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QUIZ_VERDICT_H
#define QUIZ_VERDICT_H

#include <cstdint>
#include <string>

// The text that follows the participant's name, chosen by the number of right answers (0 to 10).
std::string verdictText(std::int16_t k1);

// A space and the score's decimal digits: 7 gives " 7".
std::string formatScore(std::int16_t k1);

// "Уважаемый " + name + verdict + score, the name inserted exactly as typed.
std::string resultMessage(const std::string &fullName, std::int16_t k1);

#endif
