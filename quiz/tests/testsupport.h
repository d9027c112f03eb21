// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QUIZ_TESTS_TESTSUPPORT_H
#define QUIZ_TESTS_TESTSUPPORT_H

#include <array>
#include <cstdint>
#include <cstdlib>

// The right answer of each question, as the quiz has always scored them.
inline constexpr std::array<std::int16_t, 10> rightAnswer = {4, 1, 4, 1, 2, 3, 2, 1, 4, 3};

// A whole number from the environment, such as a run count or a seed; fallback when unset.
inline std::uint64_t fromEnvironment(const char *name, std::uint64_t fallback)
{
    const char *value = std::getenv(name);
    return value && *value ? std::strtoull(value, nullptr, 10) : fallback;
}

#endif
