// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "timeleft.h"

#include "quizcontroller.h"

namespace {

// "Осталась 1 секунда", "Осталось 3 секунды", "Осталось 5 секунд", "Осталось 11 секунд".
std::string secondsLeftPhrase(int n)
{
    const bool teen = n % 100 >= 11 && n % 100 <= 14;
    const std::string number = std::to_string(n);
    if (!teen && n % 10 == 1)
        return "Осталась " + number + " секунда";
    if (!teen && n % 10 >= 2 && n % 10 <= 4)
        return "Осталось " + number + " секунды";
    return "Осталось " + number + " секунд";
}

} // namespace

std::string timeLeftText(std::int16_t elapsedTicks, bool counting)
{
    constexpr int ticksPerSecond = 1000 / QuizController::tickMilliseconds;
    constexpr int limitSeconds = QuizController::tickLimit / ticksPerSecond;
    const int ticksLeft = QuizController::tickLimit - elapsedTicks;
    // A second begun is a second left: 0.2 s left is still "1".
    const int secondsLeft = ticksLeft <= 0 ? 0 : (ticksLeft + ticksPerSecond - 1) / ticksPerSecond;
    return (counting ? "" : "Отсчёт остановлен. ") + secondsLeftPhrase(secondsLeft) + " из " +
           std::to_string(limitSeconds);
}
