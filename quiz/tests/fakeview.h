// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QUIZ_TESTS_FAKEVIEW_H
#define QUIZ_TESTS_FAKEVIEW_H

#include "quizview.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Records what the controller asks of the window. The two modal operations can run a callback
// while they are "open", as the real event loop delivers ticks inside a modal box.
class FakeView : public QuizView
{
public:
    struct Message
    {
        std::string text;
        std::string title;
        float progressAtOpen;
        bool timerOnAtOpen;
    };

    void showQuestionText(const std::string &text) override
    {
        call();
        questionTexts.push_back(text);
    }
    void setAnswerCaption(std::int16_t n, const std::string &text) override
    {
        call();
        if (n >= 1 && n <= 4)
            captions[n - 1] = text;
        else
            badCaptionNumber = true;
    }
    void setTimerEnabled(bool enabled) override
    {
        call();
        timerOn = enabled;
    }
    void setProgress(float value) override
    {
        call();
        progress = value;
    }
    void showMessage(const std::string &text, const std::string &title) override
    {
        call();
        messages.push_back({text, title, progress, timerOn});
        if (whileMessageOpen)
            whileMessageOpen();
    }
    std::optional<std::string> askText(const std::string &prompt, const std::string &title) override
    {
        call();
        prompts.push_back(prompt + "|" + title);
        if (unmadePrompts > 0) {
            --unmadePrompts;
            return std::nullopt;
        }
        if (whilePromptOpen)
            whilePromptOpen();
        return typedNames.empty() ? std::string() : takeName();
    }
    void closeWindow() override
    {
        call();
        ++closeCount;
        closed = true;
    }

    // Names answered at the next prompts, in order; an empty one stands for Cancel.
    std::vector<std::string> typedNames;
    // How many of the next prompts the system cannot make.
    int unmadePrompts = 0;
    std::function<void()> whilePromptOpen;
    std::function<void()> whileMessageOpen;

    std::vector<std::string> questionTexts;
    std::string captions[4];
    bool timerOn = false;
    float progress = -1;
    std::vector<Message> messages;
    std::vector<std::string> prompts;
    int closeCount = 0;
    bool closed = false;
    int calls = 0;
    int callsAfterClose = 0;
    bool badCaptionNumber = false;

private:
    void call()
    {
        ++calls;
        if (closed)
            ++callsAfterClose;
    }
    std::string takeName()
    {
        std::string name = typedNames.front();
        typedNames.erase(typedNames.begin());
        return name;
    }
};

#endif
