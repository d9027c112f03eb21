// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dismisshook.h"

namespace {

DWORD (*openingClock)() = nullptr;
DismissHook *topmost = nullptr; // the boxes open now, each pointing to the one below
// One hook for them all: each hook of a chain sees every message, which would judge it twice.
HHOOK hook = nullptr;
LONG judgedInputs = 0;

DWORD openedNow()
{
    return openingClock ? openingClock() : GetTickCount();
}

// Negative: a button is never taken for a key.
constexpr int leftButton = -1;

bool isButton(HWND window)
{
    return window && (SendMessageW(window, WM_GETDLGCODE, 0, 0) &
                      (DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
}

} // namespace

DismissHook::DismissHook(HWND box, Kind kind)
    : m_box(box)
    , m_kind(kind)
    , m_guard(openedNow(), GetDoubleClickTime())
    , m_under(topmost)
{
    if (!hook)
        hook = SetWindowsHookExW(WH_MSGFILTER, filter, nullptr, GetCurrentThreadId());
    topmost = this;
}

DismissHook::~DismissHook()
{
    // Boxes close in the opposite order of their opening.
    if (topmost == this)
        topmost = m_under;
    if (!topmost && hook) {
        UnhookWindowsHookEx(hook);
        hook = nullptr;
    }
}

void DismissHook::setOpeningClock(DWORD (*clock)())
{
    openingClock = clock;
}

unsigned DismissHook::judged()
{
    return static_cast<unsigned>(InterlockedCompareExchange(&judgedInputs, 0, 0));
}

LRESULT CALLBACK DismissHook::filter(int code, WPARAM wParam, LPARAM lParam)
{
    // The topmost box takes the input; the boxes below it are disabled.
    if (code < 0 || !topmost || !lParam)
        return CallNextHookEx(nullptr, code, wParam, lParam);
    const MSG &message = *reinterpret_cast<const MSG *>(lParam);
    DismissHook *self = topmost;
    if (message.hwnd != self->m_box && !IsChild(self->m_box, message.hwnd))
        return CallNextHookEx(nullptr, code, wParam, lParam);
    DismissGuard::Input input{0, DismissGuard::Phase::Down, message.time, true};
    switch (message.message) {
    case WM_KEYDOWN:
        input.id = static_cast<int>(message.wParam);
        // Bit 30: the key was down already, a repeat.
        input.phase = (message.lParam & (LPARAM{1} << 30)) ? DismissGuard::Phase::Repeat
                                                           : DismissGuard::Phase::Down;
        break;
    case WM_KEYUP:
        input.id = static_cast<int>(message.wParam);
        input.phase = DismissGuard::Phase::Up;
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        input.id = leftButton;
        break;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
        input.id = leftButton;
        input.phase = DismissGuard::Phase::Up;
        break;
    default:
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    if (self->m_guard.takes(
            {input.id, input.phase, input.milliseconds, self->dismisses(message)})) {
        InterlockedIncrement(&judgedInputs);
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    InterlockedIncrement(&judgedInputs);
    return 1;
}

bool DismissHook::dismisses(const MSG &message) const
{
    if (m_kind == Kind::Message)
        return true;
    // The prompt: Enter and Escape wherever the focus is, Space on a button, a click on one
    // or on the frame, whose close button cancels.
    switch (message.message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
        return message.wParam == VK_RETURN || message.wParam == VK_ESCAPE ||
               (message.wParam == VK_SPACE && isButton(message.hwnd));
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCLBUTTONUP:
        return true;
    default:
        return isButton(message.hwnd);
    }
}
