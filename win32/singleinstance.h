// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef SINGLEINSTANCE_H
#define SINGLEINSTANCE_H

#include <windows.h>

// One quiz for each user's session. Novices double-click a menu entry, and Windows starts the
// program once per click: the second start finds the running quiz's window, hands it the
// foreground (or, where Windows refuses, flashes its task-bar button) and ends. The place is a
// mutex of the session, which goes with the process that holds it: a quiz that ended or
// crashed blocks no start.
class SingleInstance
{
public:
    SingleInstance();
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // True: another quiz runs and has been brought to the front; this one ends with status 0.
    bool handedOver() const { return m_handedOver; }

private:
    HANDLE m_mutex = nullptr;
    bool m_handedOver = false;
};

#endif
