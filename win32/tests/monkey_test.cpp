// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Random presses, waits, box answers and early closes against the real Windows window, game
// after game, checking that each ends cleanly: at most one result, the right one, nothing left
// open. SMEKALON_MONKEY_RUNS sets the number of games, SMEKALON_MONKEY_SEED the first seed.

#include "boxanswerer.h"
#include "form1.h"
#include "testsupport.h"
#include "utf16.h"
#include "verdict.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

constexpr int fastTick = 1;

class Monkey
{
public:
    explicit Monkey(std::uint64_t seed)
        : m_random(seed)
    {}

    // Plays one game; returns the number of events it took.
    int play()
    {
        BoxAnswerer boxes([this](const BoxAnswerer::Seen &seen) { answer(seen); });
        Form1 form(GetModuleHandleW(nullptr), fastTick);
        form.setQuitWhenClosed(false);
        form.show(SW_SHOWNORMAL);
        const HWND window = form.handle();
        int events = 0;
        while (IsWindow(window) && events < 400) {
            ++events;
            const int roll = pick(100);
            if (roll < 30) {
                const int answer = pick(4);
                PostMessageW(GetDlgItem(window, Form1::firstControlId + answer), BM_CLICK, 0, 0);
            } else if (roll < 60) {
                // Start or stop.
                const int id = Form1::firstControlId + 6 + pick(2);
                PostMessageW(GetDlgItem(window, id), BM_CLICK, 0, 0);
            } else if (roll < 99) {
                pumpUntil([] { return false; }, static_cast<DWORD>(pick(30)));
            } else {
                PostMessageW(window, WM_CLOSE, 0, 0);
            }
            pumpUntil([] { return false; }, 1);
        }
        // Left to run out: the countdown finishes any game that is still open.
        pumpUntil([&] { return !IsWindow(window); }, 120000);
        EXPECT_FALSE(IsWindow(window)) << "the game never ended";

        const auto results = boxes.messageTexts();
        int shown = 0;
        for (const std::wstring &text : results)
            shown += text != L"Время закончилось";
        if (form.controller().isFinished()) {
            EXPECT_EQ(shown, 1);
            EXPECT_EQ(results.back(), toUtf16(resultMessage(m_name, form.controller().k1)));
        } else {
            EXPECT_EQ(shown, 0);
        }
        return events;
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    void answer(const BoxAnswerer::Seen &seen)
    {
        if (!seen.prompt) {
            BoxAnswerer::press(seen.box, IDOK);
            return;
        }
        const std::wstring names[] = {L"",
                                      L"Иван Петров",
                                      L"<b>Вася</b> & Co",
                                      std::wstring(10000, L'я'),
                                      L"\u05e9\u05dc\u05d5\u05dd",
                                      L"\U0001F600 \U0001F680"};
        const std::wstring &name = names[pick(6)];
        // Cancel, or OK with the name; an empty OK and a Cancel both leave the name empty.
        const bool cancel = pick(4) == 0;
        if (!cancel)
            BoxAnswerer::type(seen.box, name);
        BoxAnswerer::press(seen.box, cancel ? IDCANCEL : IDOK);
        m_name = cancel ? std::string() : toUtf8(name);
    }

    std::mt19937_64 m_random;
    std::string m_name;
};

TEST(Win32Monkey, EveryGameEndsCleanly)
{
    const std::uint64_t runs = fromEnvironment("SMEKALON_MONKEY_RUNS", 100);
    const std::uint64_t seed = fromEnvironment("SMEKALON_MONKEY_SEED", 20261222);
    int events = 0;
    for (std::uint64_t i = 0; i < runs; ++i) {
        SCOPED_TRACE(testing::Message() << "seed " << seed + i);
        events += Monkey(seed + i).play();
        if (HasFailure())
            return;
    }
    std::printf("%llu games, %d events\n", static_cast<unsigned long long>(runs), events);
}

} // namespace
