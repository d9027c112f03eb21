// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Windows program clicked with a real mouse, through its own message loop: presses and
// releases go in as the mouse sends them (SendInput) from a second thread, and Windows makes
// double clicks of them as it does for a participant.

#include "form1.h"
#include "messageloop.h"
#include "questionbank.h"
#include "utf16.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

struct Click
{
    int answer;       // the answer button clicked, at its centre
    DWORD pauseAfter; // milliseconds before the next click
};

struct Case
{
    const char *what;
    std::vector<Click> clicks;
    int answered; // questions answered by them
    int right;    // of which right
};

// Milliseconds clearly past the double-click time, so that the next click is a new series.
DWORD pastDoubleClickTime()
{
    return GetDoubleClickTime() + 300;
}

void sendButton(DWORD flags)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof(INPUT));
}

// What the participant sees: the question on screen, by its number; -1 for none.
int questionOnScreen(HWND window, const QuestionBank &bank)
{
    const std::string text = toUtf8(windowText(GetDlgItem(window, Form1::labelId)));
    for (int i = 0; i < static_cast<int>(bank.questions.size()); ++i)
        if (bank.questions[i] == text)
            return i;
    return -1;
}

struct Played
{
    int onScreen = -1;        // the question on screen once the clicks have settled
    bool pushedAfter = false; // an answer still drawn pushed once they have
    std::int16_t k = -1;      // the controller's count of questions asked
    std::int16_t k1 = -1;     // and of right answers
};

// Runs the window and its message loop on this thread and the clicks on another.
Played play(const std::vector<Click> &clicks)
{
    QuestionBank bank;
    bank.fill();
    Form1 form(GetModuleHandleW(nullptr));
    form.show(SW_SHOWNORMAL);
    SetForegroundWindow(form.handle());
    Played played;
    std::thread mouse([&] {
        const HWND window = form.handle();
        for (const Click &click : clicks) {
            RECT rect;
            GetWindowRect(GetDlgItem(window, Form1::answerId(click.answer)), &rect);
            SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
            sendButton(MOUSEEVENTF_LEFTDOWN);
            sendButton(MOUSEEVENTF_LEFTUP);
            Sleep(click.pauseAfter);
        }
        // Settled: every click has been handled, and the double-click time is over.
        Sleep(pastDoubleClickTime());
        SendMessageW(window, WM_NULL, 0, 0);
        played.onScreen = questionOnScreen(window, bank);
        for (int n = 1; n <= 4; ++n)
            played.pushedAfter =
                played.pushedAfter ||
                (SendMessageW(GetDlgItem(window, Form1::answerId(n)), BM_GETSTATE, 0, 0) &
                 BST_PUSHED);
        PostMessageW(window, WM_CLOSE, 0, 0);
    });
    runMessageLoop(form.handle());
    mouse.join();
    played.k = form.controller().k;
    played.k1 = form.controller().k1;
    return played;
}

// One answer per click series: a double or a triple click on an answer answers one question;
// clicks on different answers, or on the same one after the double-click time, answer one each.
TEST(Win32Mouse, OneAnswerPerClickSeries)
{
    const DWORD quick = 60;
    // Question 0's right answer is 4, question 1's is 1.
    const std::vector<Case> cases = {
        {"a single click", {{4, quick}}, 1, 1},
        {"a double click", {{4, quick}, {4, quick}}, 1, 1},
        {"a triple click", {{4, quick}, {4, quick}, {4, quick}}, 1, 1},
        {"four clicks", {{1, quick}, {1, quick}, {1, quick}, {1, quick}}, 1, 0},
        {"two answers in quick succession", {{3, quick}, {4, quick}}, 2, 0},
        {"a double click, then another answer", {{2, quick}, {2, quick}, {1, quick}}, 2, 1},
        {"the same answer after the double-click time",
         {{1, pastDoubleClickTime()}, {1, quick}},
         2,
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Played played = play(c.clicks);
        EXPECT_EQ(played.onScreen, c.answered);
        EXPECT_EQ(played.k, c.answered);
        EXPECT_EQ(played.k1, c.right);
        EXPECT_FALSE(played.pushedAfter) << "an answer stays drawn pushed";
    }
}

} // namespace
