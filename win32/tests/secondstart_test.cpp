// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program as shipped, started twice in one session, as a desktop does for a double click
// on its menu entry: one quiz window, the second start ending with status 0 and the first quiz
// brought to the front, its box too when one is open; a quiz killed or stopped blocks no later
// start. And how a start waits, on a clock of the test's, beside stand-ins of a running quiz.

#include "namedialog.h"
#include "singleinstance.h"
#include "startwait.h"
#include "windowclass.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The program's path as Windows sees it: under Wine, the Unix path on drive Z:.
std::wstring programPath()
{
    const char *path = std::getenv("SMEKALON_PROGRAM");
    if (!path)
        return {};
    std::wstring wide(path, path + std::char_traits<char>::length(path));
    if (!wide.empty() && wide.front() == L'/') {
        for (wchar_t &c : wide)
            if (c == L'/')
                c = L'\\';
        wide.insert(0, L"Z:");
    }
    return wide;
}

// A started program, ended with the test whatever the test found.
struct Started
{
    PROCESS_INFORMATION process{};
    ~Started();
};

PROCESS_INFORMATION start(const std::wstring &program)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    std::wstring line = L"\"" + program + L"\"";
    EXPECT_TRUE(CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process));
    return process;
}

void end(PROCESS_INFORMATION &process)
{
    if (!process.hProcess)
        return;
    TerminateProcess(process.hProcess, 9);
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    process = {};
}

Started::~Started()
{
    end(process);
}

bool running(const PROCESS_INFORMATION &process)
{
    return WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT;
}

// The quiz windows on the desktop.
std::vector<HWND> quizWindows()
{
    return SingleInstance::shownWindows(windowClassName);
}

DWORD processOf(HWND window)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process;
}

// Waits for a condition, as long as a loaded machine may need; false if it never held.
bool waitFor(const std::function<bool()> &done)
{
    for (int i = 0; i < 600; ++i) {
        if (done())
            return true;
        Sleep(50);
    }
    return done();
}

// The window of the given process, once it shows.
HWND windowOf(const PROCESS_INFORMATION &process)
{
    HWND found = nullptr;
    waitFor([&] {
        for (HWND window : quizWindows())
            if (processOf(window) == process.dwProcessId)
                found = window;
        return found != nullptr;
    });
    return found;
}

// Another program takes the foreground, as when the pupil double-clicked the menu entry; the
// test destroys its window.
HWND anotherProgramInFront()
{
    const HWND other = CreateWindowExW(0, L"STATIC", L"другая программа", WS_OVERLAPPEDWINDOW, 0, 0,
                                       200, 100, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(other, SW_SHOWNORMAL);
    SetForegroundWindow(other);
    EXPECT_TRUE(waitFor([&] { return GetForegroundWindow() == other; }));
    return other;
}

// The tests of the program as shipped, which SMEKALON_PROGRAM names.
class Win32SecondStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        program = programPath();
        if (program.empty())
            GTEST_SKIP() << "SMEKALON_PROGRAM does not name the program";
    }

    std::wstring program;
};

TEST_F(Win32SecondStart, TheSecondStartBringsTheRunningQuizToTheFront)
{
    Started first{start(program)};
    const HWND window = windowOf(first.process);
    ASSERT_TRUE(window) << "the first start showed no window";

    const HWND other = anotherProgramInFront();

    Started second{start(program)};
    ASSERT_EQ(WaitForSingleObject(second.process.hProcess, 30000), WAIT_OBJECT_0)
        << "the second start did not end";
    DWORD status = 1;
    GetExitCodeProcess(second.process.hProcess, &status);
    EXPECT_EQ(status, 0u);
    end(second.process);
    EXPECT_TRUE(running(first.process)) << "the first quiz has gone";
    EXPECT_EQ(quizWindows(), std::vector<HWND>{window});
    EXPECT_TRUE(waitFor([&] { return GetForegroundWindow() == window; }))
        << "the first quiz was not brought to the front";
    DestroyWindow(other);

    // Killed, as in a crash: the next start is a quiz of its own, and the one after hands over
    // to it.
    end(first.process);
    Started third{start(program)};
    const HWND thirdWindow = windowOf(third.process);
    EXPECT_TRUE(thirdWindow) << "no quiz after the first was killed";
    Started fourth{start(program)};
    EXPECT_EQ(WaitForSingleObject(fourth.process.hProcess, 30000), WAIT_OBJECT_0);
    EXPECT_TRUE(running(third.process));
    EXPECT_EQ(quizWindows().size(), 1u);
    end(fourth.process);
    end(third.process);
}

// Stopped, as a debugger or a hung disk stops a process: its window shows and answers nothing.
// The next start opens a quiz of its own, and the one after hands over to that one.
TEST_F(Win32SecondStart, ASecondStartBesideAQuizThatDoesNotAnswerOpensItsOwn)
{
    Started first{start(program)};
    ASSERT_TRUE(windowOf(first.process)) << "the first start showed no window";
    ASSERT_NE(SuspendThread(first.process.hThread), static_cast<DWORD>(-1));

    Started second{start(program)};
    const HWND own = windowOf(second.process);
    EXPECT_TRUE(own) << "no quiz beside the one that does not answer";
    EXPECT_TRUE(running(second.process));

    Started third{start(program)};
    ASSERT_EQ(WaitForSingleObject(third.process.hProcess, 30000), WAIT_OBJECT_0)
        << "the third start did not end";
    DWORD status = 1;
    GetExitCodeProcess(third.process.hProcess, &status);
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(quizWindows().size(), 2u);
    ResumeThread(first.process.hThread);
}

HWND promptOf(HWND window)
{
    HWND prompt = nullptr;
    waitFor([&] {
        const HWND popup = GetLastActivePopup(window);
        if (popup != window && GetDlgItem(popup, NameDialog::fieldId))
            prompt = popup;
        return prompt != nullptr;
    });
    return prompt;
}

HWND focusOf(HWND window)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus;
}

// The name prompt open: the second start brings the prompt forward, not the window disabled
// under it, and the typing goes on in the name field.
TEST_F(Win32SecondStart, WithThePromptOpenTheSecondStartBringsThePromptForward)
{
    Started first{start(program)};
    const HWND window = windowOf(first.process);
    ASSERT_TRUE(window) << "the first start showed no window";
    // Stopped first: no time-out comes over the prompt, however slow the machine.
    const HWND stopButton = FindWindowExW(window, nullptr, L"Button", L"Остановка");
    const HWND startButton = FindWindowExW(window, nullptr, L"Button", L"Начнём!");
    ASSERT_TRUE(stopButton && startButton);
    PostMessageW(stopButton, BM_CLICK, 0, 0);
    PostMessageW(startButton, BM_CLICK, 0, 0);
    const HWND prompt = promptOf(window);
    ASSERT_TRUE(prompt) << "no prompt";
    const HWND field = GetDlgItem(prompt, NameDialog::fieldId);
    EXPECT_TRUE(waitFor([&] { return focusOf(prompt) == field; }));

    const HWND other = anotherProgramInFront();

    Started second{start(program)};
    ASSERT_EQ(WaitForSingleObject(second.process.hProcess, 30000), WAIT_OBJECT_0)
        << "the second start did not end";
    EXPECT_TRUE(waitFor([&] { return GetForegroundWindow() == prompt; }))
        << "the prompt was not brought to the front";
    EXPECT_TRUE(waitFor([&] { return focusOf(prompt) == field; }))
        << "the focus is not in the name field";
    EXPECT_TRUE(IsWindowVisible(prompt));
    DestroyWindow(other);
}

// A running quiz as a start sees it, on a thread of the test: the mutex held (or not), and a
// window of the quiz's class that answers as long as the thread takes its messages.
class StandIn
{
public:
    enum class Order { Show, Hang, Release, Take, Quit };

    static constexpr SingleInstance::Place place{L"Local\\ru.smekalon.test.startwait",
                                                 L"SmekalonStandIn"};

    explicit StandIn(bool holdsMutex)
        : m_holdsMutex(holdsMutex)
    {
        m_thread = CreateThread(nullptr, 0, run, this, 0, nullptr);
        WaitForSingleObject(m_done, 10000);
    }
    ~StandIn()
    {
        order(Order::Quit);
        WaitForSingleObject(m_thread, 10000);
        CloseHandle(m_thread);
        CloseHandle(m_go);
        CloseHandle(m_done);
    }
    StandIn(const StandIn &) = delete;
    StandIn &operator=(const StandIn &) = delete;

    // Carried out on its thread before it returns.
    void order(Order order)
    {
        if (m_quit)
            return;
        m_order = order;
        SetEvent(m_go);
        WaitForSingleObject(m_done, 10000);
        // Windows abandons a mutex as the thread that holds it ends, not before.
        if (order == Order::Quit)
            WaitForSingleObject(m_thread, 10000);
    }
    // Whether the last Take had the mutex at once.
    bool took() const { return m_took; }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    static DWORD WINAPI run(void *parameter)
    {
        static_cast<StandIn *>(parameter)->serve();
        return 0;
    }
    void serve()
    {
        const HANDLE mutex = CreateMutexW(nullptr, FALSE, place.mutex);
        if (m_holdsMutex)
            WaitForSingleObject(mutex, INFINITE);
        SetEvent(m_done);
        HWND window = nullptr;
        bool hung = false;
        for (;;) {
            // Hung, it takes no message, only the test's next order.
            const DWORD woken =
                hung ? WaitForSingleObject(m_go, INFINITE)
                     : MsgWaitForMultipleObjects(1, &m_go, FALSE, INFINITE, QS_ALLINPUT);
            if (woken != WAIT_OBJECT_0) {
                MSG message;
                while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                    DispatchMessageW(&message);
                continue;
            }
            switch (m_order.load()) {
            case Order::Show: {
                WNDCLASSW windowClass{};
                windowClass.lpfnWndProc = procedure;
                windowClass.hInstance = GetModuleHandleW(nullptr);
                windowClass.lpszClassName = place.windowClass;
                RegisterClassW(&windowClass);
                window = CreateWindowExW(0, place.windowClass, L"стоит за викторину",
                                         WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                         nullptr, GetModuleHandleW(nullptr), nullptr);
                break;
            }
            case Order::Hang:
                hung = true;
                break;
            case Order::Release:
                ReleaseMutex(mutex);
                break;
            case Order::Take:
                m_took = WaitForSingleObject(mutex, 0) != WAIT_TIMEOUT;
                if (m_took)
                    ReleaseMutex(mutex);
                break;
            case Order::Quit:
                // The mutex still held is abandoned, as by a quiz that crashed.
                if (window)
                    DestroyWindow(window);
                CloseHandle(mutex);
                m_quit = true;
                SetEvent(m_done);
                return;
            }
            SetEvent(m_done);
        }
    }

    bool m_holdsMutex;
    HANDLE m_go = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HANDLE m_done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HANDLE m_thread = nullptr;
    std::atomic<Order> m_order{Order::Show};
    std::atomic<bool> m_quit{false};
    std::atomic<bool> m_took{false};
};

// The start's clock, moved by the test: each reading a step on from the last (the start reads
// it as it begins and after each look), and at a given time something done on the test's
// side, as the running quiz might do it then.
struct TestClock
{
    explicit TestClock(std::int64_t step, std::int64_t eventAt = -1,
                       std::function<void()> event = {})
        : step(step)
        , eventAt(eventAt)
        , event(std::move(event))
    {}

    std::int64_t step;
    std::int64_t eventAt;
    std::function<void()> event;
    std::int64_t now = 0;

    SingleInstance::Clock clock()
    {
        return [this] {
            now += step;
            if (event && eventAt >= 0 && now >= eventAt) {
                eventAt = -1;
                event();
            }
            return now;
        };
    }
    // When the start decided, on its own clock: one step for each look.
    std::int64_t decidedAfter() const { return now - step; }
};

TEST(Win32StartWait, AQuizWhoseWindowDoesNotAnswerKeepsAStartOutThreeSecondsOnly)
{
    StandIn running(true);
    running.order(StandIn::Order::Show);
    running.order(StandIn::Order::Hang);
    TestClock clock{250};
    const SingleInstance start(StandIn::place, clock.clock());
    EXPECT_FALSE(start.handedOver());
    EXPECT_GE(clock.decidedAfter(), StartWait::answerMilliseconds);
    EXPECT_LT(clock.decidedAfter(), StartWait::startingMilliseconds);
}

TEST(Win32StartWait, AQuizThatAnswersIsHandedTheStart)
{
    StandIn running(true);
    running.order(StandIn::Order::Show);
    TestClock clock{250};
    const SingleInstance start(StandIn::place, clock.clock());
    EXPECT_TRUE(start.handedOver());
    EXPECT_LT(clock.decidedAfter(), StartWait::answerMilliseconds);
}

TEST(Win32StartWait, AQuizStillStartingIsWaitedForUntilItsWindowShows)
{
    StandIn running(true);
    TestClock clock{500, 12000, [&] { running.order(StandIn::Order::Show); }};
    const SingleInstance start(StandIn::place, clock.clock());
    EXPECT_TRUE(start.handedOver());
    EXPECT_GE(clock.now, 12000);
}

TEST(Win32StartWait, AQuizThatNeverShowsItsWindowKeepsAStartOutTwentySecondsOnly)
{
    StandIn running(true);
    TestClock clock{500};
    const SingleInstance start(StandIn::place, clock.clock());
    EXPECT_FALSE(start.handedOver());
    EXPECT_GE(clock.decidedAfter(), StartWait::startingMilliseconds);
    EXPECT_LT(clock.decidedAfter(), StartWait::startingMilliseconds + 2 * clock.step);
}

// The running quiz ends while the start waits, still starting: it frees its mutex as it
// closes, or crashes and leaves it abandoned. The start opens at once and holds the mutex for
// the starts after it.
TEST(Win32StartWait, AQuizThatEndsDuringTheWaitLetsTheStartOpenAtOnce)
{
    for (const auto ending : {StandIn::Order::Release, StandIn::Order::Quit}) {
        SCOPED_TRACE(ending == StandIn::Order::Release ? "closed" : "crashed");
        StandIn running(true);
        StandIn later(false);
        TestClock clock(250, 1500, [&] { running.order(ending); });
        {
            const SingleInstance start(StandIn::place, clock.clock());
            EXPECT_FALSE(start.handedOver());
            EXPECT_LT(clock.decidedAfter(), 1500 + 4 * clock.step);
            later.order(StandIn::Order::Take);
            EXPECT_FALSE(later.took()) << "the start that opened does not hold the mutex";
        }
        later.order(StandIn::Order::Take);
        EXPECT_TRUE(later.took()) << "the mutex is still held after the quiz";
    }
}

// A quiz opened beside one that did not answer gets the later starts, whether the one that did
// not answer still holds the mutex or has since crashed.
TEST(Win32StartWait, AQuizOpenedBesideOneThatDoesNotAnswerGetsTheLaterStarts)
{
    for (const bool crashed : {false, true}) {
        SCOPED_TRACE(crashed ? "the silent one crashed" : "the silent one holds the mutex");
        // The silent window over the other, as a start finds it first.
        StandIn beside(false);
        beside.order(StandIn::Order::Show);
        StandIn silent(true);
        silent.order(StandIn::Order::Show);
        silent.order(StandIn::Order::Hang);
        if (crashed)
            silent.order(StandIn::Order::Quit);
        TestClock clock{250};
        const SingleInstance start(StandIn::place, clock.clock());
        EXPECT_TRUE(start.handedOver());
        EXPECT_LT(clock.decidedAfter(), StartWait::answerMilliseconds);
    }
}

} // namespace
