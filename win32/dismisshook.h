// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WIN32_DISMISSHOOK_H
#define WIN32_DISMISSHOOK_H

#include "dismissguard.h"

#include <windows.h>

// Relays the keys and mouse buttons that reach a box of the quiz to its DismissGuard and drops
// what the guard refuses: a double tap that answered the last question does not close the
// result unread, nor a quick double Enter the name prompt before a name is typed. A message
// filter hook of the thread sees each input in the box's modal loop before the dialog does.
class DismissHook
{
public:
    enum class Kind {
        Message, // every key and click could close it
        Prompt,  // only accepting or cancelling: typing goes on as usual
    };

    // From the box's WM_INITDIALOG, as it appears, for as long as the box is open.
    DismissHook(HWND box, Kind kind);
    ~DismissHook();
    DismissHook(const DismissHook &) = delete;
    DismissHook &operator=(const DismissHook &) = delete;

    // For tests: the clock read as a box appears, instead of GetTickCount, the clock of the
    // messages' times; and how many inputs the boxes have judged so far.
    static void setOpeningClock(DWORD (*clock)());
    static unsigned judged();

private:
    static LRESULT CALLBACK filter(int code, WPARAM wParam, LPARAM lParam);
    bool dismisses(const MSG &message) const;

    HWND m_box;
    Kind m_kind;
    DismissGuard m_guard;
    DismissHook *m_under; // the box this one opened over, which may be guarded too
};

#endif
