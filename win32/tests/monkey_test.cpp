// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Random presses, ticks, box answers and early closes against the real Windows window, game
// after game, checked against the model of the quiz, given every event as the window takes it:
// the question and the bar as they change, the countdown's timer at every event, each box as it
// opens, and at the end every message in order and nothing left open. Presses are posted, so
// many land under an open box, as an accessibility client's do. The countdown's clock and timer
// are the monkey's: a tick is a posted timer message with the clock a period on.
// SMEKALON_MONKEY_RUNS sets the number of games, SMEKALON_MONKEY_SEED the first seed;
// SMEKALON_MONKEY_PART=i/n plays only every n-th of them from the i-th, so that n runs side by
// side play them all.

#include "boxanswerer.h"
#include "countdowntimer.h"
#include "form1.h"
#include "questionbank.h"
#include "quizmodel.h"
#include "testsupport.h"
#include "utf16.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int fastTick = 1;
constexpr int tickLimit = 100;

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
        BoxAnswerer boxes([this](const BoxAnswerer::Seen &seen) { see(seen); });
        boxes.watch([this] { answerPrompt(); });
        Form1 form(GetModuleHandleW(nullptr), fastTick, nullptr, countdown());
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
                postTicks(pick(12));
            } else if (roll < 99) {
                // Enough for the question to time out, unless it is stopped.
                postTicks(tickLimit);
            } else {
                PostMessageW(window, WM_CLOSE, 0, 0);
            }
            pumpUntil(queueEmpty);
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
        sync();

        for (const std::string &fault : m_faults)
            ADD_FAILURE() << fault;
        EXPECT_TRUE(m_model.closed());
        EXPECT_EQ(form.controller().isFinished(), m_model.finished());
        std::vector<QuizModel::Message> shown;
        for (const BoxAnswerer::Seen &seen : boxes.seen())
            if (!seen.prompt)
                shown.push_back({toUtf8(seen.title), toUtf8(seen.text)});
        EXPECT_EQ(shown.size(), m_model.messages().size());
        EXPECT_TRUE(shown == m_model.messages()) << "the messages are not the model's";
        return events;
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    static bool queueEmpty()
    {
        MSG message;
        return !PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
    }

    // The countdown on the monkey's clock, its timer only noted: the ticks are the monkey's.
    CountdownTimer::System countdown()
    {
        return {[this] { return m_now; }, [this](HWND, UINT) { m_timerOn = true; },
                [this](HWND) { m_timerOn = false; }};
    }

    void postTicks(int n)
    {
        for (int i = 0; i < n; ++i)
            PostMessageW(m_window, WM_TIMER, CountdownTimer::id, 0);
    }

    // Gives the model what has happened to the boxes since it last looked: the quiz goes on
    // when one has gone.
    void sync()
    {
        if (m_messageBox && !IsWindowVisible(m_messageBox)) {
            m_messageBox = nullptr;
            m_model.dismiss();
        }
        // The last opened closes first.
        while (!m_prompts.empty() && !IsWindowVisible(m_prompts.back().box)) {
            m_model.named(m_prompts.back().answered ? m_prompts.back().name : std::string());
            m_prompts.pop_back();
        }
    }

    void fault(const std::string &what) { m_faults.push_back(what); }

    // An event reaches the window: the countdown's timer must be the model's before it.
    void event()
    {
        sync();
        if (m_timerOn != m_model.timerOn())
            fault(std::string("the countdown is ") + (m_timerOn ? "on" : "off") +
                  " against the model");
    }

    void observeQuestion(const std::wstring &text)
    {
        sync();
        int shown = -1;
        for (int i = 0; i < 10; ++i)
            if (toUtf16(m_bank.questions[static_cast<std::size_t>(i)]) == text)
                shown = i;
        const int expected = std::min(m_model.question(), 9);
        if (shown != expected)
            fault("question " + std::to_string(shown) + " shown, expected " +
                  std::to_string(expected));
    }

    // Seen before the window handles it, in the order the quiz gets it.
    static LRESULT CALLBACK watchWindow(HWND w, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR, DWORD_PTR self)
    {
        auto *monkey = reinterpret_cast<Monkey *>(self);
        const int id = LOWORD(wParam);
        const int n = id - Form1::firstControlId + 1;
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
            monkey->event();
            if (n >= 1 && n <= 4)
                monkey->m_model.answer(n);
            else if (id == Form1::startId)
                monkey->m_model.start();
            else if (id == Form1::stopId)
                monkey->m_model.stop();
        } else if (message == WM_TIMER && wParam == CountdownTimer::id) {
            monkey->event();
            // Due a period on; while the timer is off the message is one queued before.
            if (monkey->m_timerOn) {
                monkey->m_now += std::int64_t{fastTick} * 1000;
                monkey->m_model.tick();
            }
        } else if (message == WM_DESTROY) {
            monkey->sync();
            monkey->m_model.close();
        }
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
        if (message == PBM_SETPOS) {
            monkey->sync();
            const int ticks = monkey->m_model.ticks();
            if (!monkey->m_model.finished() && static_cast<int>(wParam) != ticks)
                monkey->fault("the bar set to " + std::to_string(wParam) + ", expected " +
                              std::to_string(ticks));
        }
        if (message == WM_NCDESTROY)
            RemoveWindowSubclass(w, watchBar, 0);
        return DefSubclassProc(w, message, wParam, lParam);
    }

    void see(const BoxAnswerer::Seen &seen)
    {
        sync();
        if (seen.prompt) {
            if (m_model.promptsOpen() <= static_cast<int>(m_prompts.size()))
                fault("a prompt the model does not show");
            // Answered at a later look, when no box of the quiz's is over it: ticks first, as
            // the countdown goes on under the prompt.
            m_prompts.push_back({seen.box, {}, false});
            if (pick(4) == 0)
                postTicks(1 + pick(150));
            return;
        }
        const QuizModel::Message message{toUtf8(seen.title), toUtf8(seen.text)};
        if (!m_model.messageOpen() || m_model.lastMessage() != message)
            fault("a message the model does not show: " + message.text.substr(0, 200));
        m_messageBox = seen.box;
        // Presses that the box does not stop, made before it is closed.
        for (int i = pick(3); i > 0; --i) {
            const int id =
                pick(4) ? Form1::answerId(1 + pick(4)) : (pick(2) ? Form1::stopId : Form1::startId);
            PostMessageW(GetDlgItem(m_window, id), BM_CLICK, 0, 0);
        }
        BoxAnswerer::press(seen.box, IDOK);
    }

    // The last prompt seen, once it takes input again.
    void answerPrompt()
    {
        if (m_prompts.empty() || m_prompts.back().answered)
            return;
        Prompt &prompt = m_prompts.back();
        if (!IsWindowVisible(prompt.box) || !IsWindowEnabled(prompt.box))
            return;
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
            BoxAnswerer::type(prompt.box, name);
        BoxAnswerer::press(prompt.box, cancel ? IDCANCEL : IDOK);
        prompt.name = cancel ? std::string() : toUtf8(name);
        prompt.answered = true;
    }

    struct Prompt
    {
        HWND box;
        std::string name; // the answer given
        bool answered;
    };

    std::mt19937_64 m_random;
    QuestionBank m_bank;
    QuizModel m_model;                  // given every event as the window takes it
    std::int64_t m_now = 1'000'000'000; // the countdown's clock, microseconds
    bool m_timerOn = false;             // the countdown's timer set and not killed since
    HWND m_messageBox = nullptr;        // the quiz's message seen open
    std::vector<Prompt> m_prompts;      // the prompts seen open, the last opened last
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
