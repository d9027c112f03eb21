// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Windows program played with the keyboard alone, through its own message loop: keys go in
// as the keyboard sends them (SendInput) from a second thread, which reads what the participant
// would see: the focused control, the question, the open box.

#include "boxanswerer.h"
#include "dismisshook.h"
#include "form1.h"
#include "messageloop.h"
#include "namedialog.h"
#include "questionbank.h"
#include "utf16.h"
#include "verdict.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Plays from a second thread against the window's thread, and notes what was not as expected.
class Keyboard
{
public:
    Keyboard(HWND window, DWORD guiThread)
        : m_window(window)
        , m_thread(guiThread)
    {}

    // Alt held over a key, as for Alt+F4.
    void altKey(WORD vk)
    {
        std::vector<INPUT> inputs{keyInput(VK_MENU, false), keyInput(vk, false), keyInput(vk, true),
                                  keyInput(VK_MENU, true)};
        send(inputs);
    }
    void key(WORD vk, bool shift = false)
    {
        std::vector<INPUT> inputs;
        if (shift)
            inputs.push_back(keyInput(VK_SHIFT, false));
        inputs.push_back(keyInput(vk, false));
        inputs.push_back(keyInput(vk, true));
        if (shift)
            inputs.push_back(keyInput(VK_SHIFT, true));
        send(inputs);
    }
    // A key held down: the keyboard repeats its key-down, then releases it once.
    void hold(WORD vk, int downs)
    {
        std::vector<INPUT> inputs(static_cast<std::size_t>(downs), keyInput(vk, false));
        inputs.push_back(keyInput(vk, true));
        send(inputs);
    }
    // A key's press or release stamped with the given time of the messages' clock, as the
    // keyboard would have sent it then.
    void keyAt(WORD vk, bool up, DWORD time)
    {
        std::vector<INPUT> inputs{keyInput(vk, up)};
        inputs.front().ki.time = time;
        send(inputs);
    }
    // The left button pressed or released over the centre of a window, at the given time.
    void buttonAt(HWND target, bool up, DWORD time)
    {
        RECT rect;
        GetWindowRect(target, &rect);
        SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = up ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
        input.mi.time = time;
        SendInput(1, &input, sizeof(INPUT));
    }
    void type(const std::wstring &text)
    {
        std::vector<INPUT> inputs;
        for (wchar_t c : text) {
            for (bool up : {false, true}) {
                INPUT input{};
                input.type = INPUT_KEYBOARD;
                input.ki.wScan = c;
                input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
                inputs.push_back(input);
            }
        }
        send(inputs);
    }

    HWND focus() const
    {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        return GetGUIThreadInfo(m_thread, &info) ? info.hwndFocus : nullptr;
    }
    // The focused control of the window, by its identifier; 0 when the focus is elsewhere.
    int focusId() const
    {
        const HWND f = focus();
        return f && GetParent(f) == m_window ? GetDlgCtrlID(f) : 0;
    }
    HWND window() const { return m_window; }
    std::wstring question() const { return windowText(GetDlgItem(m_window, Form1::labelId)); }
    // The box that takes the participant's input now, if one is open.
    HWND box() const
    {
        for (HWND box : boxesOnScreen(m_thread))
            if (IsWindowEnabled(box))
                return box;
        return nullptr;
    }
    int progress() const
    {
        return static_cast<int>(
            SendMessageW(GetDlgItem(m_window, Form1::progressId), PBM_GETPOS, 0, 0));
    }
    // The text of a message box, or empty.
    std::wstring boxText() const
    {
        const HWND b = box();
        return b ? windowText(GetDlgItem(b, 0xFFFF)) : std::wstring();
    }

    // The bound is against a hung test only, never a verdict on speed: a loaded machine can hold
    // the window's thread back for seconds.
    bool waitFor(const std::function<bool()> &done, const std::string &what, DWORD ms = 60000)
    {
        const ULONGLONG end = GetTickCount64() + ms;
        while (!done()) {
            if (GetTickCount64() > end) {
                failures.push_back("timed out waiting for " + what);
                return false;
            }
            Sleep(2);
        }
        return true;
    }
    void expect(bool holds, const std::string &what)
    {
        if (!holds)
            failures.push_back(what);
    }
    bool waitForFocus(int id, const std::string &when)
    {
        return waitFor([&] { return focusId() == id; },
                       "the focus on control " + std::to_string(id) + " " + when);
    }

    // From the first answer, where the focus is at start, Shift+Tab twice onto "Начнём!".
    bool focusStartFromTheFirstAnswer()
    {
        if (!waitForFocus(Form1::answerId(1), "at start"))
            return false;
        key(VK_TAB, true);
        key(VK_TAB, true);
        return waitForFocus(Form1::startId, "on Начнём!");
    }
    // So many questions answered in a row with the key, each once the one before has gone.
    void answerInTurn(WORD vk, int count)
    {
        for (int i = 0; i < count; ++i) {
            const std::wstring before = question();
            key(vk);
            waitFor([&] { return question() != before; }, "the next question");
        }
    }
    // The game's questions from that one (0 to 9) to the last answered with the key; false if
    // the result did not show.
    bool answerToTheResult(WORD vk, int from)
    {
        answerInTurn(vk, 9 - from);
        key(vk);
        return waitFor([&] { return !boxText().empty(); }, "the result");
    }

    std::vector<std::string> failures;

private:
    static INPUT keyInput(WORD vk, bool up)
    {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        return input;
    }
    void send(std::vector<INPUT> &inputs)
    {
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    }

    HWND m_window;
    DWORD m_thread;
};

// The moment the last box appeared, as its guard read it.
std::atomic<DWORD> boxOpened{0};

DWORD openingNow()
{
    boxOpened = GetTickCount();
    return boxOpened;
}

// A box's guard that was over long ago: for the plays that press a box's OK as soon as it is
// there, as they did before the boxes were guarded, without waiting for the double-click time.
DWORD openedLongAgo()
{
    return GetTickCount() - 3600 * 1000;
}

// Runs the program's window and message loop on this thread and the script on another; returns
// what the script found wrong.
std::vector<std::string> play(int tickMilliseconds, const std::function<void(Keyboard &)> &script,
                              DWORD (*boxClock)() = openedLongAgo)
{
    DismissHook::setOpeningClock(boxClock);
    // Each game starts on an empty queue: input for the last game's window that was still on
    // its way when that window went is no input of this game's.
    MSG stale;
    while (PeekMessageW(&stale, nullptr, 0, 0, PM_REMOVE)) {
    }
    Form1 form(GetModuleHandleW(nullptr), tickMilliseconds);
    form.show(SW_SHOWNORMAL);
    SetForegroundWindow(form.handle());
    Keyboard keyboard(form.handle(), GetCurrentThreadId());
    std::thread player([&] {
        script(keyboard);
        // Whatever the script left open, the loop must end for the test to go on: a box that
        // does not take Cancel is given OK.
        for (int i = 0; i < 1000 && IsWindow(form.handle()); ++i) {
            if (const HWND box = keyboard.box())
                PostMessageW(box, WM_COMMAND, i % 2 ? IDOK : IDCANCEL, 0);
            PostMessageW(form.handle(), WM_CLOSE, 0, 0);
            Sleep(10);
        }
    });
    runMessageLoop(form.handle());
    player.join();
    DismissHook::setOpeningClock(nullptr);
    return keyboard.failures;
}

const std::wstring question0 =
    L"Стандарт компакт-дисков и дисководов, позволяющий "
    L"осуществлять не только чтение, но и однократнуб запись данных на CD";
const std::wstring question[] = {
    question0,
    L"Инженер-проектировщик программных средств",
    L"Единица измерения частоты работы различных микропроцессорных устройств",
    L"Программное обеспечение это",
    L"Какую шину не включает в себя магистраль (системная шина)",
};

TEST(Win32Keyboard, TabGoesRoundTheButtonsBothWays)
{
    const auto failures = play(QuizController::tickMilliseconds, [](Keyboard &k) {
        if (!k.waitForFocus(Form1::answerId(1), "at start"))
            return;
        for (int id : {Form1::answerId(2), Form1::answerId(3), Form1::answerId(4), Form1::startId,
                       Form1::stopId, Form1::answerId(1)}) {
            k.key(VK_TAB);
            k.waitForFocus(id, "after Tab");
        }
        for (int id : {Form1::stopId, Form1::startId, Form1::answerId(4)}) {
            k.key(VK_TAB, true);
            k.waitForFocus(id, "after Shift+Tab");
        }
    });
    EXPECT_EQ(failures, std::vector<std::string>{});
}

// A whole game: the prompt, a held key, a time-out, the result, every box closed by a key.
TEST(Win32Keyboard, AWholeGameWithoutAMouse)
{
    // Ticks fast enough for a time-out in a few seconds, slow enough for the keys in between.
    const auto failures = play(30, [](Keyboard &k) {
        if (!k.focusStartFromTheFirstAnswer())
            return;
        k.key(VK_SPACE);
        if (!k.waitFor([&] { return k.box() && GetDlgItem(k.box(), NameDialog::fieldId); },
                       "the prompt"))
            return;
        const HWND prompt = k.box();
        k.expect(k.focus() == GetDlgItem(prompt, NameDialog::fieldId),
                 "the prompt's field has the focus");
        k.type(L"Иван");
        k.key(VK_RETURN);
        k.waitFor([&] { return !IsWindow(prompt); }, "the prompt to close");
        k.waitForFocus(Form1::startId, "after the prompt");

        k.key(VK_TAB, true);
        if (!k.waitForFocus(Form1::answerId(4), "on answer 4"))
            return;
        k.key(VK_RETURN); // question 0: right
        k.waitFor([&] { return k.question() == question[1]; }, "question 1");
        k.hold(VK_RETURN, 9); // question 1: wrong, and only question 1
        k.waitFor([&] { return k.question() == question[2]; }, "question 2");
        Sleep(300);
        k.expect(k.question() == question[2], "a held Enter answered more than one question");
        k.key(VK_SPACE); // question 2: right
        k.waitFor([&] { return k.question() == question[3]; }, "question 3");

        // Question 3 times out; its box is closed with the keyboard.
        if (!k.waitFor([&] { return k.boxText() == L"Время закончилось"; }, "the time-out"))
            return;
        k.key(VK_SPACE);
        k.waitFor([&] { return k.question() == question[4]; }, "question 4");
        k.waitForFocus(Form1::answerId(4), "after the time-out box");

        // Questions 4 to 9 on answer 4: only question 8 is right.
        if (!k.answerToTheResult(VK_RETURN, 4))
            return;
        k.expect(k.boxText() == toUtf16(resultMessage("Иван", 3)),
                 "the result is " + toUtf8(k.boxText()));
        k.key(VK_RETURN);
    });
    EXPECT_EQ(failures, std::vector<std::string>{});
}

// Escape, the close button and Alt+F4 close the time-out box and the result as OK does: after
// the one the quiz goes on, after the other it ends.
TEST(Win32Keyboard, EveryBoxClosesByEscapeTheCloseButtonAndAltF4)
{
    const struct
    {
        const char *what;
        std::function<void(Keyboard &, HWND box)> close;
    } ways[] = {
        {"Escape", [](Keyboard &k, HWND) { k.key(VK_ESCAPE); }},
        // What the caption's close button sends.
        {"the close button",
         [](Keyboard &, HWND box) { PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"Alt+F4", [](Keyboard &k, HWND) { k.altKey(VK_F4); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.what);
        const auto failures = play(30, [&](Keyboard &k) {
            if (!k.waitFor([&] { return k.boxText() == L"Время закончилось"; }, "the time-out"))
                return;
            const HWND timeOut = k.box();
            // Read a moment before it is closed, as the participant would.
            Sleep(GetDoubleClickTime() + 100);
            way.close(k, timeOut);
            if (!k.waitFor([&] { return !IsWindow(timeOut); }, "the time-out box to close"))
                return;
            k.waitFor([&] { return k.question() == question[1]; }, "question 1");
            k.waitFor([&] { return k.progress() > 0; }, "the countdown of question 1");
            if (!k.waitForFocus(Form1::answerId(1), "after the time-out box"))
                return;
            if (!k.answerToTheResult(VK_RETURN, 1))
                return;
            const HWND result = k.box();
            k.expect(k.boxText() == toUtf16(resultMessage("", 3)),
                     "the result is " + toUtf8(k.boxText()));
            Sleep(GetDoubleClickTime() + 100);
            way.close(k, result);
            k.waitFor([&] { return !IsWindow(k.window()); },
                      "the window to close after the result");
        });
        EXPECT_EQ(failures, std::vector<std::string>{});
    }
}

// How a pupil's press reaches a box: its press and release stamped with the given times.
enum class Press {
    Space,
    Enter,
    Escape,
    ClickOnOk,
};

void pressAt(Keyboard &k, HWND box, Press how, DWORD down, DWORD up)
{
    if (how == Press::ClickOnOk) {
        k.buttonAt(GetDlgItem(box, IDOK), false, down);
        k.buttonAt(GetDlgItem(box, IDOK), true, up);
        return;
    }
    const WORD vk = how == Press::Space ? VK_SPACE : how == Press::Enter ? VK_RETURN : VK_ESCAPE;
    k.keyAt(vk, false, down);
    k.keyAt(vk, true, up);
}

// Waits until the boxes' guards have judged so many inputs more than before: they have been
// taken from the queue, whatever was made of them.
bool waitForJudged(Keyboard &k, unsigned before, unsigned count)
{
    return k.waitFor([&] { return DismissHook::judged() >= before + count; },
                     std::to_string(count) + " inputs to reach the box", 20000);
}

// The ten questions answered by keyboard, the tenth by a double tap 100 ms apart: the result
// opens at the first, and the second, landing on its OK, leaves it open. Once the double-click
// time of its opening is over, each way of closing it closes it and ends the quiz. The inputs
// carry times of their own, so that a slow machine makes no tap slower.
TEST(Win32Keyboard, TheResultTakesNoSecondTapOfTheLastAnswer)
{
    QuestionBank bank;
    bank.fill();
    const std::wstring lastQuestion = toUtf16(bank.questions[9]);
    const struct
    {
        const char *what;
        WORD tap; // the tenth answer's key, pressed twice; 0: a double click, on OK the second
        Press closing;
    } cases[] = {
        {"Space twice, then Space", VK_SPACE, Press::Space},
        {"Enter twice, then Enter", VK_RETURN, Press::Enter},
        {"Space twice, then Escape", VK_SPACE, Press::Escape},
        {"Enter twice, then OK clicked", VK_RETURN, Press::ClickOnOk},
        {"a double click, then Enter", 0, Press::Enter},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        bool closed = false;
        const auto failures = play(
            QuizController::tickMilliseconds,
            [&](Keyboard &k) {
                if (!k.waitForFocus(Form1::answerId(1), "at start"))
                    return;
                k.answerInTurn(VK_SPACE, 9);
                if (!k.waitFor([&] { return k.question() == lastQuestion; }, "the tenth question"))
                    return;
                boxOpened = 0;
                // The first tap: the result opens at its press (Enter) or its release (Space).
                const HWND answer = GetDlgItem(GetParent(k.focus()), Form1::answerId(1));
                if (c.tap) {
                    k.keyAt(c.tap, false, 0);
                    if (c.tap == VK_SPACE)
                        k.keyAt(c.tap, true, 0);
                } else {
                    k.buttonAt(answer, false, 0);
                    k.buttonAt(answer, true, 0);
                }
                if (!k.waitFor([&] { return !k.boxText().empty() && boxOpened != 0; },
                               "the result"))
                    return;
                const HWND box = k.box();
                const DWORD opened = boxOpened;
                const unsigned before = DismissHook::judged();
                unsigned count = 2;
                if (c.tap == VK_RETURN) {
                    k.keyAt(c.tap, true, opened + 30);
                    ++count;
                }
                if (c.tap) {
                    k.keyAt(c.tap, false, opened + 50);
                    k.keyAt(c.tap, true, opened + 100);
                } else {
                    k.buttonAt(GetDlgItem(box, IDOK), false, opened + 50);
                    k.buttonAt(GetDlgItem(box, IDOK), true, opened + 80);
                }
                if (!waitForJudged(k, before, count))
                    return;
                k.expect(IsWindow(box) && IsWindowVisible(box), "the second tap closed the result");
                if (!IsWindow(box))
                    return;
                const DWORD after = opened + GetDoubleClickTime();
                pressAt(k, box, c.closing, after, after + 50);
                closed = k.waitFor([&] { return !IsWindow(box); },
                                   "the result to close after the double-click time");
            },
            openingNow);
        EXPECT_EQ(failures, std::vector<std::string>{});
        EXPECT_TRUE(closed);
    }
}

// "Начнём!" pressed with Enter twice, 100 ms apart: the prompt stays open and empty; a name
// typed at once goes into its field, and Enter after the double-click time takes it.
TEST(Win32Keyboard, AQuickDoubleEnterSubmitsNoEmptyName)
{
    bool closed = false;
    const auto failures = play(
        QuizController::tickMilliseconds,
        [&](Keyboard &k) {
            if (!k.focusStartFromTheFirstAnswer())
                return;
            boxOpened = 0;
            k.keyAt(VK_RETURN, false, 0);
            if (!k.waitFor([&] { return k.box() && boxOpened != 0; }, "the prompt"))
                return;
            const HWND prompt = k.box();
            const DWORD opened = boxOpened;
            const unsigned before = DismissHook::judged();
            k.keyAt(VK_RETURN, true, opened + 30);
            k.keyAt(VK_RETURN, false, opened + 100);
            k.keyAt(VK_RETURN, true, opened + 150);
            if (!waitForJudged(k, before, 3))
                return;
            k.expect(IsWindow(prompt), "the second Enter closed the prompt");
            if (!IsWindow(prompt))
                return;
            k.type(L"Иван");
            const HWND field = GetDlgItem(prompt, NameDialog::fieldId);
            k.waitFor([&] { return windowText(field) == L"Иван"; }, "the name in the field");
            const DWORD after = opened + GetDoubleClickTime();
            k.keyAt(VK_RETURN, false, after);
            k.keyAt(VK_RETURN, true, after + 50);
            closed = k.waitFor([&] { return !IsWindow(prompt); }, "the prompt to take the name");
        },
        openingNow);
    EXPECT_EQ(failures, std::vector<std::string>{});
    EXPECT_TRUE(closed);
}

} // namespace
