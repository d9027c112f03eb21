// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program as shipped, started twice in one session, as a desktop does for a double click
// on its menu entry: one quiz window, the second start ending with status 0 and the first quiz
// brought to the front; a quiz killed blocks no later start.

#include "windowclass.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <functional>
#include <string>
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

BOOL CALLBACK collect(HWND window, LPARAM windows)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (std::wstring(name) == windowClassName && IsWindowVisible(window))
        reinterpret_cast<std::vector<HWND> *>(windows)->push_back(window);
    return TRUE;
}

// The quiz windows on the desktop.
std::vector<HWND> quizWindows()
{
    std::vector<HWND> windows;
    EnumWindows(collect, reinterpret_cast<LPARAM>(&windows));
    return windows;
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

TEST(Win32SecondStart, TheSecondStartBringsTheRunningQuizToTheFront)
{
    const std::wstring program = programPath();
    if (program.empty())
        GTEST_SKIP() << "SMEKALON_PROGRAM does not name the program";

    Started first{start(program)};
    const HWND window = windowOf(first.process);
    ASSERT_TRUE(window) << "the first start showed no window";

    // Another program has the foreground, as when the pupil double-clicked the menu entry.
    const HWND other = CreateWindowExW(0, L"STATIC", L"другая программа", WS_OVERLAPPEDWINDOW, 0, 0,
                                       200, 100, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(other, SW_SHOWNORMAL);
    SetForegroundWindow(other);
    EXPECT_TRUE(waitFor([&] { return GetForegroundWindow() == other; }));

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

} // namespace
