// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WIN32_QUIZSTART_H
#define WIN32_QUIZSTART_H

#include "singleinstance.h"

#include <windows.h>

#include <memory>

class Form1;

// The program's start: a second start hands over to the quiz that runs; otherwise the quiz
// window is made, to be shown. The program and its benchmark start alike through it.
class QuizStart
{
public:
    explicit QuizStart(HINSTANCE instance);
    ~QuizStart();
    QuizStart(const QuizStart &) = delete;
    QuizStart &operator=(const QuizStart &) = delete;

    // Null when another quiz runs and has been brought to the front: this one has nothing to
    // do but end, with status 0.
    Form1 *window() const { return m_window.get(); }

private:
    SingleInstance m_single;
    std::unique_ptr<Form1> m_window;
};

#endif
