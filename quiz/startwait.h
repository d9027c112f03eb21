// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QUIZ_STARTWAIT_H
#define QUIZ_STARTWAIT_H

#include <cstdint>
#include <optional>

// How a start of the program waits for the quiz already running for the same user, alike on
// every front end. The start looks again and again (the lock or mutex the running quiz holds,
// its window, whether the window answers) and is told what to do after each look: open a quiz
// of its own, hand over to the running one, or look again. Every path ends by a deadline: a
// quiz that has ended keeps no start out; a window that does not answer (stopped or hung) keeps
// it out for a few seconds only; a quiz still starting, its window not yet shown, is waited
// for longer, so that a slow machine's double click still gives one quiz.
class StartWait
{
public:
    // The longest a start waits, whatever it sees.
    static constexpr std::int64_t startingMilliseconds = 20000;
    // The longest a shown window that does not answer keeps a start out.
    static constexpr std::int64_t answerMilliseconds = 3000;

    // What a look found.
    enum class Seen {
        Ended,     // no quiz holds the lock: none runs, or it has ended or crashed
        Starting,  // the lock is held and no window shows yet
        Answering, // a quiz's window shows and answered
        Silent,    // a quiz's window shows and did not answer
    };
    enum class Step { Open, HandOver, LookAgain };

    explicit StartWait(std::int64_t starting = startingMilliseconds,
                       std::int64_t answer = answerMilliseconds);

    // What to do after a look that found seen, elapsed milliseconds after the start began.
    Step next(Seen seen, std::int64_t elapsed);
    // How long the next look may wait for a window to answer, elapsed milliseconds after the
    // start began: no longer than the first deadline left.
    std::int64_t answerBudget(std::int64_t elapsed) const;

private:
    std::int64_t m_starting;
    std::int64_t m_answer;
    std::optional<std::int64_t> m_silentSince; // since when a shown window has not answered
};

#endif
