// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Windows counterpart of probe.cpp: starts a window as smekalon.exe does and prints
//   shown NS      the wall clock (ns since 1970) once the window has been painted
//   countdown NS  how long the first question's countdown took until its time-out box opened
// then keeps running until it is killed.

#ifdef BENCH_QUIZ
#include "form1.h"
#include "messageloop.h"
#include "quizstart.h"
#endif

#include <windows.h>

#include <chrono>
#include <cstdio>

namespace {

std::chrono::steady_clock::time_point countdownStart;
bool timedOut = false;

long long wallClockNs()
{
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    const long long ticks = (static_cast<long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    return (ticks - 116444736000000000LL) * 100; // from 1601 in 100 ns to 1970 in ns
}

// Sees the first dialog window being made: the time-out box.
LRESULT CALLBACK watch(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && !timedOut) {
        wchar_t name[16] = {};
        GetClassNameW(reinterpret_cast<HWND>(wParam), name, 16);
        if (lstrcmpW(name, L"#32770") == 0) {
            timedOut = true;
            const auto took = std::chrono::steady_clock::now() - countdownStart;
            std::printf("countdown %lld\n",
                        static_cast<long long>(std::chrono::nanoseconds(took).count()));
            std::fflush(stdout);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

#ifndef BENCH_QUIZ
LRESULT CALLBACK plainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        PostQuitMessage(0);
    return DefWindowProcW(window, message, wParam, lParam);
}
#endif

} // namespace

int main()
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    SetWindowsHookExW(WH_CBT, watch, nullptr, GetCurrentThreadId());
#ifdef BENCH_QUIZ
    // As the program starts, single instance included. The countdown is switched on last thing
    // in the window's constructor.
    const QuizStart quiz(instance);
    if (!quiz.window())
        return 1; // another quiz runs: nothing to measure
    countdownStart = std::chrono::steady_clock::now();
    quiz.window()->show(SW_SHOWNORMAL);
    const HWND handle = quiz.window()->handle();
#else
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = plainProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = GetSysColorBrush(COLOR_ACTIVECAPTION);
    windowClass.lpszClassName = L"Reference";
    RegisterClassExW(&windowClass);
    RECT frame{0, 0, 863, 588};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    const HWND handle = CreateWindowExW(
        0, L"Reference", L"Смекалон", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
        frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    CreateWindowExW(0, L"STATIC", L"Программное обеспечение это", WS_CHILD | WS_VISIBLE, 32, 368,
                    785, 49, handle, nullptr, instance, nullptr);
    ShowWindow(handle, SW_SHOWNORMAL);
    UpdateWindow(handle);
#endif
    // UpdateWindow has painted it by now.
    std::printf("shown %lld\n", wallClockNs());
    std::fflush(stdout);
#ifdef BENCH_QUIZ
    return runMessageLoop(handle);
#else
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
#endif
}
