// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QUIZ_TIMELEFT_H
#define QUIZ_TIMELEFT_H

#include <cstdint>
#include <string>

// What a screen reader says of the countdown: the whole seconds left of a question's twenty
// after elapsedTicks of its 100 ticks, and whether the countdown is stopped.
// "Осталось 14 секунд из 20", "Отсчёт остановлен. Осталась 1 секунда из 20".
std::string timeLeftText(std::int16_t elapsedTicks, bool counting);

#endif
