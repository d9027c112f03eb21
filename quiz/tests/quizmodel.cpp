// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quizmodel.h"

#include "participantname.h"
#include "testsupport.h"
#include "verdict.h"

#include <cstdint>

namespace {

// Works out what the quiz must show from a few counters and flags. An answer goes straight to
// next, a time-out only once its message is dismissed; next then sets up another question or opens
// the result. While a message is open, acceptsInput turns answers, ticks, starts and stops away.
constexpr int questions = static_cast<int>(rightAnswer.size());
constexpr int tickLimit = 100;

} // namespace

void QuizModel::answer(int n)
{
    if (!acceptsInput())
        return;
    if (n == rightAnswer[static_cast<std::size_t>(m_question)])
        ++m_score;
    next();
}

void QuizModel::tick()
{
    if (!acceptsInput() || !m_timerOn)
        return;
    if (++m_ticks == tickLimit)
        open("Время закончилось", "");
}

bool QuizModel::start()
{
    if (!acceptsInput())
        return false;
    ++m_prompts;
    return true;
}

void QuizModel::named(const std::string &typed)
{
    if (m_prompts > 0)
        --m_prompts;
    if (m_finished || m_closed)
        return;
    m_name = cleanName(typed);
    m_timerOn = true;
}

void QuizModel::stop()
{
    if (acceptsInput())
        m_timerOn = false;
}

void QuizModel::dismiss()
{
    if (!m_messageOpen)
        return;
    // Cleared before next, which may open the result at once and set the flag again.
    m_messageOpen = false;
    if (m_finished)
        m_closed = true;
    else
        next();
}

void QuizModel::close()
{
    m_closed = true;
    m_timerOn = false;
}

void QuizModel::next()
{
    ++m_question;
    if (m_question == questions) {
        m_finished = true;
        open(resultMessage(m_name, static_cast<std::int16_t>(m_score)), "Результат");
        return;
    }
    m_ticks = 0;
    // A stop lasts only for its question: the next one starts the countdown again.
    m_timerOn = true;
}

void QuizModel::open(const std::string &text, const std::string &title)
{
    m_timerOn = false;
    m_messageOpen = true;
    m_messages.push_back({title, text});
}
