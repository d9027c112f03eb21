// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QUIZ_QUIZCONTROLLER_H
#define QUIZ_QUIZCONTROLLER_H

#include "questionbank.h"

#include <cstdint>
#include <string>

class QuizView;

// The whole behaviour of the quiz: asks the ten questions in order, counts down 100 ticks of
// 200 ms on each, scores the answers and shows the result. It changes the window only through
// the view, which must outlive it.
class QuizController
{
public:
    static constexpr std::int16_t questionCount = QuestionBank::size;
    static constexpr std::int16_t tickLimit = 100;
    static constexpr int tickMilliseconds = 200;

    explicit QuizController(QuizView &window);

    void onLoad();
    void onStart();
    void onStop();
    void onAnswer(std::int16_t n);
    void onTick();

    // Shows question num, or the result when num is questionCount.
    void Вывод_вопроса(std::int16_t num);

    bool isFinished() const { return finished; }

    std::int16_t q = 0;  // ticks elapsed on the current question
    std::int16_t k = 0;  // current question; questionCount once all have been asked
    std::int16_t k1 = 0; // right answers so far

private:
    QuizView &view;
    QuestionBank bank;
    std::string fullName;
    // Set when the result has been shown. The name prompt runs a nested event loop in which
    // ticks keep coming, so the quiz can finish before the prompt returns; from then on
    // nothing may touch the view or the state again.
    bool finished = false;
    // Set while the time-out or the result message is open. A press can still reach a button
    // under the box (a screen reader's or a speech tool's action is not stopped by the box
    // being modal); answered there, it would skip the next question.
    bool messageOpen = false;

    bool acceptsInput() const { return !finished && !messageOpen; }
    void showOwnMessage(const std::string &text, const std::string &title);
};

#endif
