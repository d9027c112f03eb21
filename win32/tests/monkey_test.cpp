// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Random presses, waits, box answers and early closes against the real Windows window, game
// after game, checking that each ends cleanly: at most one result, the right one, nothing left
// open; each question shown once and in order, nothing moving under the quiz's own messages,
// and the score the right answers that reached the window outside them. Presses are posted, so
// many land under an open box, as an accessibility client's do.
// SMEKALON_MONKEY_RUNS sets the number of games, SMEKALON_MONKEY_SEED the first seed;
// SMEKALON_MONKEY_PART=i/n plays only every n-th of them from the i-th, so that n runs side by
// side play them all.

#include "boxanswerer.h"
#include "form1.h"
#include "namedialog.h"
#include "questionbank.h"
#include "testsupport.h"
#include "utf16.h"
#include "verdict.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

constexpr int fastTick = 1;

class Monkey
{
public:
    explicit Monkey(std::uint64_t seed)
        : m_random(seed)
    {
        m_bank.fill();
    }

    // Plays one game; returns the number of events it took.
    int play()
    {
        BoxAnswerer boxes([this](const BoxAnswerer::Seen &seen) { answer(seen); });
        Form1 form(GetModuleHandleW(nullptr), fastTick);
        form.setQuitWhenClosed(false);
        form.show(SW_SHOWNORMAL);
        const HWND window = form.handle();
        m_window = window;
        const HWND label = GetDlgItem(window, Form1::labelId);
        const HWND bar = GetDlgItem(window, Form1::progressId);
        SetWindowSubclass(window, watchWindow, 0, reinterpret_cast<DWORD_PTR>(this));
        SetWindowSubclass(label, watchLabel, 0, reinterpret_cast<DWORD_PTR>(this));
        SetWindowSubclass(bar, watchBar, 0, reinterpret_cast<DWORD_PTR>(this));
        observeQuestion(windowText(label));
        int events = 0;
        while (IsWindow(window) && events < 400) {
            ++events;
            const int roll = pick(100);
            if (roll < 12) {
                const int answer = pick(4);
                PostMessageW(GetDlgItem(window, Form1::answerId(answer + 1)), BM_CLICK, 0, 0);
            } else if (roll < 20) {
                // Start, or now and then stop: a stopped countdown never times out.
                const int id = roll < 17 ? Form1::startId : Form1::stopId;
                PostMessageW(GetDlgItem(window, id), BM_CLICK, 0, 0);
            } else if (roll < 97) {
                pumpUntil([] { return false; }, static_cast<DWORD>(pick(12)));
            } else if (roll < 99) {
                // Until the question times out, unless it is stopped. The timer's own messages
                // come no faster than Windows' timer resolution; the window's schedule gives
                // a tick for every one that comes a period or more after the last.
                const int question = form.controller().k;
                const HWND target = window;
                pumpUntil(
                    [&] {
                        PostMessageW(target, WM_TIMER, 1, 0);
                        return form.controller().k != question;
                    },
                    400);
            } else {
                PostMessageW(window, WM_CLOSE, 0, 0);
            }
            pumpUntil([] { return false; }, 1);
        }
        // Out of patience: answers finish any game that is still open.
        pumpUntil(
            [&] {
                if (!IsWindow(window))
                    return true;
                const HWND answer = GetDlgItem(window, Form1::answerId(1 + pick(4)));
                PostMessageW(answer, BM_CLICK, 0, 0);
                return false;
            },
            60000);
        EXPECT_FALSE(IsWindow(window)) << "the game never ended";

        const auto results = boxes.messageTexts();
        int shown = 0;
        for (const std::wstring &text : results)
            shown += text != L"Время закончилось";
        for (const std::string &fault : m_faults)
            ADD_FAILURE() << fault;
        if (form.controller().isFinished()) {
            EXPECT_EQ(shown, 1);
            EXPECT_EQ(m_shown, 9);
            EXPECT_EQ(results.back(),
                      toUtf16(resultMessage(m_name, static_cast<std::int16_t>(m_rightGiven))));
        } else {
            EXPECT_EQ(shown, 0);
        }
        return events;
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    // One of the quiz's own messages is open: a message box, not the prompt.
    static bool messageOpen()
    {
        for (HWND box : boxesOnScreen(GetCurrentThreadId()))
            if (!GetDlgItem(box, NameDialog::fieldId))
                return true;
        return false;
    }

    // The question on screen must be the one after the last, and never change under a message.
    void observeQuestion(const std::wstring &text)
    {
        int shown = -1;
        for (int i = 0; i < 10; ++i)
            if (toUtf16(m_bank.questions[static_cast<std::size_t>(i)]) == text)
                shown = i;
        if (shown == m_shown)
            return;
        if (shown != m_shown + 1)
            m_faults.push_back("question " + std::to_string(shown) + " shown after question " +
                               std::to_string(m_shown));
        else if (messageOpen())
            m_faults.push_back("question " + std::to_string(shown) + " shown under a message");
        m_shown = shown;
    }

    // Seen before the window handles it: an answer counts when it reaches the quiz outside its
    // messages, on the question then on screen.
    static LRESULT CALLBACK watchWindow(HWND w, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR, DWORD_PTR self)
    {
        auto *monkey = reinterpret_cast<Monkey *>(self);
        const int n = LOWORD(wParam) - Form1::firstControlId + 1;
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && n >= 1 && n <= 4 &&
            !messageOpen() && !monkey->m_resultShown && monkey->m_shown >= 0 &&
            n == rightAnswer[static_cast<std::size_t>(monkey->m_shown)])
            ++monkey->m_rightGiven;
        if (message == WM_NCDESTROY)
            RemoveWindowSubclass(w, watchWindow, 0);
        return DefSubclassProc(w, message, wParam, lParam);
    }
    static LRESULT CALLBACK watchLabel(HWND w, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                       DWORD_PTR self)
    {
        if (message == WM_SETTEXT)
            reinterpret_cast<Monkey *>(self)->observeQuestion(
                reinterpret_cast<const wchar_t *>(lParam));
        if (message == WM_NCDESTROY)
            RemoveWindowSubclass(w, watchLabel, 0);
        return DefSubclassProc(w, message, wParam, lParam);
    }
    static LRESULT CALLBACK watchBar(HWND w, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                     DWORD_PTR self)
    {
        auto *monkey = reinterpret_cast<Monkey *>(self);
        if (message == PBM_SETPOS && messageOpen() &&
            static_cast<LRESULT>(wParam) != SendMessageW(w, PBM_GETPOS, 0, 0))
            monkey->m_faults.emplace_back("the bar moved under a message");
        if (message == WM_NCDESTROY)
            RemoveWindowSubclass(w, watchBar, 0);
        return DefSubclassProc(w, message, wParam, lParam);
    }

    void answer(const BoxAnswerer::Seen &seen)
    {
        if (!seen.prompt) {
            m_resultShown = m_resultShown || windowText(seen.box) == L"Результат";
            // Presses that the box does not stop, made before it is closed.
            for (int i = pick(3); i > 0; --i) {
                const int id = pick(4) ? Form1::answerId(1 + pick(4))
                                       : (pick(2) ? Form1::stopId : Form1::startId);
                PostMessageW(GetDlgItem(m_window, id), BM_CLICK, 0, 0);
            }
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
    QuestionBank m_bank;
    int m_shown = -1;     // the question last seen on screen
    int m_rightGiven = 0; // right answers that reached the quiz
    bool m_resultShown = false;
    HWND m_window = nullptr;
    std::vector<std::string> m_faults;
};

TEST(Win32Monkey, EveryGameEndsCleanly)
{
    const std::uint64_t runs = fromEnvironment("SMEKALON_MONKEY_RUNS", 100);
    const std::uint64_t seed = fromEnvironment("SMEKALON_MONKEY_SEED", 20261222);
    std::uint64_t part = 1;
    std::uint64_t parts = 1;
    if (const char *value = std::getenv("SMEKALON_MONKEY_PART")) {
        unsigned long long i = 0;
        unsigned long long n = 0;
        ASSERT_TRUE(std::sscanf(value, "%llu/%llu", &i, &n) == 2 && i >= 1 && i <= n)
            << "SMEKALON_MONKEY_PART=" << value;
        part = i;
        parts = n;
    }
    int events = 0;
    std::uint64_t played = 0;
    for (std::uint64_t i = part - 1; i < runs; i += parts, ++played) {
        SCOPED_TRACE(testing::Message() << "seed " << seed + i);
        events += Monkey(seed + i).play();
        if (HasFailure())
            return;
    }
    std::printf("%llu games, %d events\n", static_cast<unsigned long long>(played), events);
}

} // namespace
