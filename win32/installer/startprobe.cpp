// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts a program as a participant would and reports its quiz window: prints the question on
// screen (UTF-8) and closes the window. Exits 0 when the window came up, 1 otherwise.
//   startprobe PROGRAM.exe

#include <windows.h>

#include <string>

namespace {

// Starts the program, polls the top-level windows until one of that process is the visible quiz
// window, then reads its label and asks it to close. The identifier must stay equal to the form's
// own: 1001 plus table place 5 gives 1006.
constexpr int labelId = 1006; // the question label of the quiz window

struct Search
{
    DWORD process;
    HWND window;
};

// Matching the process keeps out a quiz window that another process already shows. FALSE ends the
// enumeration at the first match.
BOOL CALLBACK findQuiz(HWND window, LPARAM search)
{
    auto *s = reinterpret_cast<Search *>(search);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t name[32] = {};
    GetClassNameW(window, name, 32);
    if (process == s->process && std::wstring(name) == L"SmekalonForm1" &&
        IsWindowVisible(window)) {
        s->window = window;
        return FALSE;
    }
    return TRUE;
}

void print(const std::wstring &text)
{
    // The length -1 counts the ending zero too, and the newline later takes its place: "Hi" gives
    // size 3 and is written as "Hi" and a newline.
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8.data(), size, nullptr, nullptr);
    utf8.back() = '\n';
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), utf8.data(), static_cast<DWORD>(utf8.size()),
              &written, nullptr);
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc != 2)
        return 2;
    // Quotes keep a path with spaces as one argument; the string is a variable because
    // CreateProcessW may write into the buffer.
    std::wstring command = L"\"" + std::wstring(argv[1]) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(argv[1], command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started)) {
        print(L"could not start the program");
        return 1;
    }
    WaitForInputIdle(started.hProcess, 20000);
    Search search{started.dwProcessId, nullptr};
    // At most 400 rounds with pauses of 50 ms, about 20 seconds.
    for (int i = 0; i < 400 && !search.window; ++i) {
        EnumWindows(findQuiz, reinterpret_cast<LPARAM>(&search));
        if (!search.window)
            Sleep(50);
    }
    int status = 1;
    if (search.window) {
        wchar_t question[512] = {};
        GetDlgItemTextW(search.window, labelId, question, 512);
        print(question);
        PostMessageW(search.window, WM_CLOSE, 0, 0);
        status = 0;
    } else {
        print(L"no quiz window appeared");
    }
    // The result is already settled here; a program still running after 20 seconds is ended so
    // that none is left behind.
    if (WaitForSingleObject(started.hProcess, 20000) != WAIT_OBJECT_0)
        TerminateProcess(started.hProcess, 1);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return status;
}
