// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "linebalance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Words wrapped greedily, a pixel a character and one between words; a word longer than the
// line is broken. The lines' lengths.
std::vector<int> wrap(const std::vector<int> &words, int width)
{
    std::vector<int> lines{0};
    for (int word : words) {
        if (lines.back() > 0 && lines.back() + 1 + word > width)
            lines.push_back(0);
        for (; word > width; word -= width) {
            lines.back() = width;
            lines.push_back(0);
        }
        lines.back() += (lines.back() > 0 ? 1 : 0) + word;
    }
    return lines;
}

TEST(LineBalance, AsNarrowAsTheLinesAllowSoThatTheLastIsNotAlone)
{
    const struct
    {
        const char *what;
        std::vector<int> words;
        int widest;
        int width;
    } cases[] = {
        // 10 + 10 + 10 + 2 at 33 wide: the "2" alone on a second line.
        {"a short word left over", {10, 10, 10, 2}, 33, 21},
        {"one line", {10, 10}, 40, 21},
        {"one long word", {50}, 20, 17},
        {"already balanced", {10, 10}, 10, 10},
        {"no room at all", {5}, 1, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto heightAt = [&](int width) {
            return static_cast<int>(wrap(c.words, width).size()) * 10;
        };
        const int width = balancedWidth(1, c.widest, heightAt);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(heightAt(width), heightAt(c.widest)) << "no more lines than at the widest";
    }
}

} // namespace
