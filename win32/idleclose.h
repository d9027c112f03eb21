// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WIN32_IDLECLOSE_H
#define WIN32_IDLECLOSE_H

#include <windows.h>

#include <optional>

// A window's close, held until no handler of it is running: a close can be asked for from
// inside a handler, or under a box one has open, and every handler must return to a live
// window. Handlers nest while boxes are open.
class IdleClose
{
public:
    // Posted to the window once it may go; the window goes on it if it is still idle.
    static constexpr UINT message = WM_APP + 1;

    // One handler running, for as long as it lives; the last to return lets an asked-for
    // close go ahead.
    class Running
    {
    public:
        explicit Running(IdleClose &close);
        ~Running();
        Running(const Running &) = delete;
        Running &operator=(const Running &) = delete;

    private:
        IdleClose &m_close;
    };

    void ask(HWND window);
    bool idle() const { return m_running == 0; }
    // What the window answers to the message posted here: it goes, unless a handler runs
    // again (the last one to return posts it anew). Nothing for any other message.
    std::optional<LRESULT> onMessage(HWND window, UINT message) const;

private:
    void postIfAsked();

    HWND m_window = nullptr;
    int m_running = 0;
    bool m_asked = false;
};

#endif
