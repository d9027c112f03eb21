// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "boxanswerer.h"

#include "namedialog.h"
#include "utf16.h"

#include <utility>

namespace {

// Answers the boxes that tested code opens, so that modal calls return with nobody at the screen.
// A thread timer calls poll, also from inside a box's own modal loop, and check records each new
// box in m_seen and gives the record to the policy, which may type or post a press. The callback
// finds its object through current, so one answerer can be in use at a time, on the thread that
// made it.
BoxAnswerer *current = nullptr;

std::wstring classOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// TRUE keeps the enumeration going; windows is the vector to fill.
BOOL CALLBACK collect(HWND window, LPARAM windows)
{
    reinterpret_cast<std::vector<HWND> *>(windows)->push_back(window);
    return TRUE;
}

} // namespace

BoxAnswerer::BoxAnswerer(Policy policy)
    : m_policy(std::move(policy))
{
    current = this;
    // Without a window Windows chooses the timer's identifier, which KillTimer needs later.
    m_timer = SetTimer(nullptr, 0, 5, poll);
}

BoxAnswerer::~BoxAnswerer()
{
    KillTimer(nullptr, m_timer);
    current = nullptr;
}

std::vector<std::wstring> BoxAnswerer::messageTexts() const
{
    std::vector<std::wstring> texts;
    for (const Seen &s : m_seen)
        if (!s.prompt)
            texts.push_back(s.text);
    return texts;
}

BoxAnswerer::Policy BoxAnswerer::acceptingWithName(const std::wstring &name)
{
    // The name is captured by value, since the policy outlives this call.
    return [name](const Seen &seen) {
        if (seen.prompt && !name.empty())
            type(seen.box, name);
        press(seen.box, seen.prompt && name.empty() ? IDCANCEL : IDOK);
    };
}

BoxAnswerer::Policy BoxAnswerer::keepingThePromptOpen(HWND *prompt, Policy messages)
{
    // Stores the prompt's handle and presses nothing, leaving the prompt to the test. The variable
    // behind the pointer must live as long as the policy.
    return [prompt, messages = std::move(messages)](const Seen &seen) {
        if (seen.prompt)
            *prompt = seen.box;
        else
            messages(seen);
    };
}

void BoxAnswerer::press(HWND box, int id)
{
    // Posted: a press that opens a box must not run inside this poll.
    PostMessageW(GetDlgItem(box, id), BM_CLICK, 0, 0);
}

void BoxAnswerer::type(HWND box, const std::wstring &text)
{
    SetDlgItemTextW(box, NameDialog::fieldId, text.c_str());
}

void CALLBACK BoxAnswerer::poll(HWND, UINT, UINT_PTR, DWORD)
{
    if (current)
        current->check();
}

void BoxAnswerer::check()
{
    if (m_watch)
        m_watch();
    // Listed first and examined afterwards, so the policy does not run inside the enumeration.
    std::vector<HWND> windows;
    EnumThreadWindows(GetCurrentThreadId(), collect, reinterpret_cast<LPARAM>(&windows));
    for (HWND box : windows) {
        // A dialog on screen that takes input: the topmost box.
        if (classOf(box) != L"#32770" || !IsWindowVisible(box) || !IsWindowEnabled(box) ||
            m_known.count(box))
            continue;
        // Marked before the policy runs, so if that pumps messages, a nested poll passes over this
        // box.
        m_known.insert(box);
        Seen seen{box,
                  GetWindow(box, GW_OWNER),
                  GetDlgItem(box, NameDialog::fieldId) != nullptr,
                  windowText(box),
                  {},
                  {},
                  {},
                  false,
                  false};
        seen.ownerEnabled = seen.owner && IsWindowEnabled(seen.owner);
        std::vector<HWND> children;
        EnumChildWindows(box, collect, reinterpret_cast<LPARAM>(&children));
        for (HWND child : children) {
            const std::wstring kind = classOf(child);
            const LONG style = GetWindowLongW(child, GWL_STYLE);
            // An icon is a static too, so it is sorted out before the text; of the others, the
            // first with a text counts.
            if (kind == L"Button")
                seen.buttons.push_back(windowText(child));
            else if (kind == L"Static" && (style & SS_TYPEMASK) == SS_ICON)
                seen.icon = seen.icon || SendMessageW(child, STM_GETICON, 0, 0) != 0;
            else if (kind == L"Static" && seen.text.empty())
                seen.text = windowText(child);
            else if (kind == L"Edit")
                seen.field = windowText(child);
        }
        m_seen.push_back(seen);
        m_policy(m_seen.back());
    }
    // Boxes that have gone may hand their handles to new ones.
    for (auto it = m_known.begin(); it != m_known.end();)
        it = IsWindow(*it) ? std::next(it) : m_known.erase(it);
}

// Unlike check, it includes disabled boxes, such as a prompt under a message box.
std::vector<HWND> boxesOnScreen(DWORD thread)
{
    std::vector<HWND> windows;
    EnumThreadWindows(thread, collect, reinterpret_cast<LPARAM>(&windows));
    std::vector<HWND> boxes;
    for (HWND window : windows)
        if (classOf(window) == L"#32770" && IsWindowVisible(window))
            boxes.push_back(window);
    return boxes;
}

// Tests the condition before each message, so it returns true at once if it holds already. The
// time is looked at between messages; a handler that blocks can overrun it.
bool pumpUntil(const std::function<bool()> &done, DWORD milliseconds)
{
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (!done()) {
        if (GetTickCount64() > end)
            return false;
        MSG message;
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        } else {
            // Waits 5 milliseconds at most, so the condition and the time are tested again even
            // when no message comes.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        }
    }
    return true;
}
