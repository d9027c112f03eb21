// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QT_QUIZSTART_H
#define QT_QUIZSTART_H

#include <memory>

class Form1;
class QApplication;
class SingleInstance;

// The program's start once its application has a window system: a second start on the same
// display hands over to the quiz that runs; otherwise the application is set up and the quiz
// window made, to be shown. The program and its benchmark start alike through it.
class QuizStart
{
public:
    explicit QuizStart(QApplication &app);
    ~QuizStart();
    QuizStart(const QuizStart &) = delete;
    QuizStart &operator=(const QuizStart &) = delete;

    // Null when another quiz runs on this display and has been asked to come to the front:
    // this one has nothing to do but end, with status 0.
    Form1 *window() const { return m_window.get(); }

private:
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<Form1> m_window; // gone before the instance that points to it
};

#endif
