// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "idleclose.h"

IdleClose::Running::Running(IdleClose &close)
    : m_close(close)
{
    ++m_close.m_running;
}

IdleClose::Running::~Running()
{
    --m_close.m_running;
    m_close.postIfAsked();
}

void IdleClose::ask(HWND window)
{
    m_window = window;
    m_asked = true;
    postIfAsked();
}

void IdleClose::postIfAsked()
{
    if (m_asked && idle())
        PostMessageW(m_window, message, 0, 0);
}

std::optional<LRESULT> IdleClose::onMessage(HWND window, UINT message) const
{
    if (message != IdleClose::message)
        return std::nullopt;
    // Never under a running handler: it returns to a live window.
    if (idle())
        DestroyWindow(window);
    return 0;
}
