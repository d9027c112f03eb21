// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quizcontroller.h"

#include "formlayout.h"
#include "participantname.h"
#include "quizview.h"
#include "verdict.h"

// The bar counts the ticks: it must fill exactly at the time-out, not before, nor never.
static_assert(QuizController::tickLimit == formLayout::progressMaximum,
              "the progress bar's range is the tick limit");

QuizController::QuizController(QuizView &window)
    : view(window)
{}

void QuizController::onLoad()
{
    if (finished)
        return;
    q = 0;
    k = 0;
    bank.fill();
    Вывод_вопроса(0);
}

void QuizController::Вывод_вопроса(std::int16_t num)
{
    if (finished)
        return;
    if (num == questionCount) {
        finished = true;
        view.setTimerEnabled(false);
        showOwnMessage(resultMessage(fullName, k1), "Результат");
        view.closeWindow();
        return;
    }
    // at(): a number outside the bank is a program fault, never a silent read.
    view.showQuestionText(bank.questions.at(num));
    view.setAnswerCaption(1, bank.answers1.at(num));
    view.setAnswerCaption(2, bank.answers2.at(num));
    view.setAnswerCaption(3, bank.answers3.at(num));
    view.setAnswerCaption(4, bank.answers4.at(num));
    view.setTimerEnabled(true);
    view.setProgress(0);
    q = 0;
}

void QuizController::onAnswer(std::int16_t n)
{
    if (!acceptsInput())
        return;
    if (bank.rightAnswers.at(k) == n)
        ++k1;
    ++k;
    Вывод_вопроса(k);
}

void QuizController::onTick()
{
    if (!acceptsInput())
        return;
    ++q;
    // The bar is moved before the limit test, so it stands full under the time-out message.
    view.setProgress(q);
    if (q == tickLimit) {
        view.setTimerEnabled(false);
        showOwnMessage("Время закончилось", "");
        ++k;
        Вывод_вопроса(k);
    }
}

void QuizController::onStart()
{
    if (!acceptsInput())
        return;
    // The countdown keeps running while the prompt is open.
    const std::optional<std::string> name = view.askText("Введите имя и фамилию:", "Регистрация");
    if (finished)
        return;
    // A prompt the system could not make asked nothing: the name typed before stays.
    if (name)
        fullName = cleanName(*name);
    view.setTimerEnabled(true);
}

void QuizController::onStop()
{
    if (!acceptsInput())
        return;
    view.setTimerEnabled(false);
}

void QuizController::showOwnMessage(const std::string &text, const std::string &title)
{
    messageOpen = true;
    view.showMessage(text, title);
    messageOpen = false;
}
