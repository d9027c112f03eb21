// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WIN32_TESTS_BOXANSWERER_H
#define WIN32_TESTS_BOXANSWERER_H

#include <windows.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

// Watches for the program's modal boxes as the participant sees them, notes each one's title,
// text and buttons, and answers it as the test's policy says. A thread timer polls, so it also
// runs inside the boxes' own modal loops.
class BoxAnswerer
{
public:
    struct Seen
    {
        HWND box;
        HWND owner;
        bool prompt; // the name prompt; otherwise a message box
        std::wstring title;
        std::wstring text;
        std::wstring field; // the prompt's field as it opened
        std::vector<std::wstring> buttons;
        bool icon;
        bool ownerEnabled;
    };
    // Answers the box, or leaves it open; either way it is not seen again.
    using Policy = std::function<void(const Seen &seen)>;

    explicit BoxAnswerer(Policy policy);
    ~BoxAnswerer();
    BoxAnswerer(const BoxAnswerer &) = delete;
    BoxAnswerer &operator=(const BoxAnswerer &) = delete;

    // Also runs watch at every poll, inside the boxes' loops too.
    void watch(std::function<void()> watch) { m_watch = std::move(watch); }

    const std::vector<Seen> &seen() const { return m_seen; }
    std::vector<std::wstring> messageTexts() const;

    // Answers: OK on a message box; the prompt with a name on OK, or Cancel when it is empty.
    static Policy acceptingWithName(const std::wstring &name);
    // Leaves the prompt open and notes it in *prompt; a message box is answered by messages.
    static Policy keepingThePromptOpen(HWND *prompt, Policy messages);
    static void press(HWND box, int id);
    static void type(HWND box, const std::wstring &text);

private:
    static void CALLBACK poll(HWND, UINT, UINT_PTR, DWORD);
    void check();

    Policy m_policy;
    std::function<void()> m_watch;
    UINT_PTR m_timer = 0;
    std::set<HWND> m_known;
    std::vector<Seen> m_seen;
};

// The dialog boxes of a thread that are on screen: message boxes and the prompt.
std::vector<HWND> boxesOnScreen(DWORD thread);

// Runs the thread's messages until done() holds or the time is up; returns done().
bool pumpUntil(const std::function<bool()> &done, DWORD milliseconds = 10000);

#endif
