// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QUIZ_TESTS_QUIZMODEL_H
#define QUIZ_TESTS_QUIZMODEL_H

#include <string>
#include <vector>

// What the quiz must do after a sequence of events, for the tests that drive the engine or a
// real window at random: they give it the events as they reach the quiz and compare what it
// says with what the quiz shows. Plain C++, for every front end's tests.
class QuizModel
{
public:
    struct Message
    {
        std::string title;
        std::string text;
        bool operator==(const Message &) const = default;
    };

    // The quiz as loaded: question 0 on screen, the countdown on.
    QuizModel() = default;

    // The events. An answer, a start or a stop pressed, and a tick, count only while no
    // message is open and the quiz is not over; a tick only while the countdown is on.
    void answer(int n);
    void tick();
    // Returns whether the name prompt opens. The countdown goes on under it.
    bool start();
    // The prompt left with this text (empty for Cancel): the name, unless the quiz has ended.
    void named(const std::string &typed);
    void stop();
    // The open message closed: the next question, or after the result the window's end.
    void dismiss();
    // The window closed before the end.
    void close();

    // What the quiz must show.
    int question() const { return m_question; } // on screen; 10 once all were asked
    int score() const { return m_score; }
    int ticks() const { return m_ticks; } // on the current question
    bool timerOn() const { return m_timerOn; }
    int promptsOpen() const { return m_prompts; }
    bool messageOpen() const { return m_messageOpen; }
    const Message &lastMessage() const { return m_messages.back(); }    // while one is open
    const std::vector<Message> &messages() const { return m_messages; } // in order, as opened
    bool finished() const { return m_finished; }                        // the result shown
    bool closed() const { return m_closed; }
    const std::string &name() const { return m_name; }

private:
    bool acceptsInput() const { return !m_finished && !m_messageOpen && !m_closed; }
    void next();
    void open(const std::string &text, const std::string &title);

    int m_question = 0;
    int m_score = 0;
    int m_ticks = 0;
    bool m_timerOn = true;
    int m_prompts = 0;
    bool m_messageOpen = false;
    bool m_finished = false;
    bool m_closed = false;
    std::string m_name;
    std::vector<Message> m_messages;
};

#endif
