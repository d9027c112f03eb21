// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QUIZ_QUIZVIEW_H
#define QUIZ_QUIZVIEW_H

#include <cstdint>
#include <optional>
#include <string>

// The window services the controller drives. Texts are UTF-8.
class QuizView
{
public:
    virtual ~QuizView() = default;

    virtual void showQuestionText(const std::string &text) = 0;
    virtual void setAnswerCaption(std::int16_t n, const std::string &text) = 0;
    virtual void setTimerEnabled(bool enabled) = 0;
    virtual void setProgress(float value) = 0;
    // Modal: returns when the participant has dismissed the box.
    virtual void showMessage(const std::string &text, const std::string &title) = 0;
    // Modal: the typed text on OK, an empty text on Cancel; nothing where the system could not
    // make the prompt.
    virtual std::optional<std::string> askText(const std::string &prompt,
                                               const std::string &title) = 0;
    virtual void closeWindow() = 0;

protected:
    QuizView() = default;
    QuizView(const QuizView &) = default;
    QuizView &operator=(const QuizView &) = default;
};

#endif
