// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Random sequences of clicks and ticks, each checked step by step against a small model of the
// quiz's states (running, paused, timed out, finished).
//
// SMEKALON_PROPERTY_RUNS sets the number of sequences, SMEKALON_PROPERTY_SEED the first seed;
// sequence i uses seed + i, so a failing one is rerun alone with RUNS=1 and its seed.

#include "fakeview.h"
#include "questionbank.h"
#include "quizcontroller.h"
#include "testsupport.h"
#include "verdict.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Model
{
    enum class State { Running, Paused, Finished };

    State state = State::Running;
    int question = 0;
    int q = 0;
    int score = 0;
    std::string name;
    std::vector<std::string> messages;

    // Ticks come only while the window's timer is on; whether the model agrees that the
    // countdown runs is checked after every step.
    void tick()
    {
        if (++q == 100) {
            messages.emplace_back("Время закончилось");
            next();
        }
    }
    void answer(int n)
    {
        if (n == rightAnswer[question])
            ++score;
        next();
    }
    void next()
    {
        ++question;
        q = 0;
        state = State::Running;
        if (question == 10) {
            state = State::Finished;
            messages.push_back(resultMessage(name, static_cast<std::int16_t>(score)));
        }
    }
};

class Sequence
{
public:
    explicit Sequence(std::uint64_t seed)
        : random(seed)
    {
        bank.fill();
    }

    void run()
    {
        controller.onLoad();
        check("load");
        const int steps = pick(0, 80);
        for (int s = 0; s < steps && model.state != Model::State::Finished; ++s)
            randomStep();
        while (model.state != Model::State::Finished) {
            answer(pick(1, 4));
            check("finishing");
        }
        if (view.messages.empty() || view.messages.back().title != "Результат")
            fail("the quiz ended without the result message");
        int results = 0;
        for (const auto &m : view.messages)
            results += m.title == "Результат";
        if (results != 1)
            fail("the result message was shown more than once");
    }

    std::string log;

private:
    void randomStep()
    {
        switch (pick(0, 9)) {
        case 0:
        case 1:
        case 2:
            answer(pick(1, 4));
            break;
        case 3:
        case 4:
        case 5:
            deliverTicks(pick(1, 120));
            break;
        case 6:
        case 7:
            start();
            break;
        default:
            log += "stop ";
            controller.onStop();
            if (model.state == Model::State::Running)
                model.state = Model::State::Paused;
        }
        check(log);
    }

    void answer(int n)
    {
        log += "answer" + std::to_string(n) + ' ';
        model.answer(n);
        controller.onAnswer(static_cast<std::int16_t>(n));
    }

    // Ticks come only while the window's timer is on, as from a real event loop.
    void deliverTicks(int n)
    {
        log += "ticks" + std::to_string(n) + ' ';
        for (int i = 0; i < n && view.timerOn && !view.closed; ++i) {
            model.tick();
            controller.onTick();
        }
    }

    void start()
    {
        static const char *const names[] = {"", "Иван Петров", " Оля ", "<b>x</b>", "A"};
        const std::string typed = names[pick(0, 4)];
        const int inside = pick(0, 3) == 0 ? pick(1, 150) : 0;
        log += "start(" + typed + "," + std::to_string(inside) + ") ";
        view.typedNames = {typed};
        view.whilePromptOpen = [this, inside] { deliverTicks(inside); };
        controller.onStart();
        view.whilePromptOpen = nullptr;
        if (model.state != Model::State::Finished) {
            model.name = typed;
            model.state = Model::State::Running;
        }
    }

    void check(const std::string &where)
    {
        const bool finished = model.state == Model::State::Finished;
        const std::size_t shown = finished ? 10 : model.question + 1;
        std::ostringstream out;
        if (controller.q < 0 || controller.q > 100 || controller.k < 0 || controller.k > 10 ||
            controller.k1 < 0 || controller.k1 > controller.k)
            out << "counter out of range; ";
        if (controller.k != model.question || controller.k1 != model.score)
            out << "k/k1 " << controller.k << '/' << controller.k1 << " expected " << model.question
                << '/' << model.score << "; ";
        if (!finished && (controller.q != model.q || view.progress != static_cast<float>(model.q)))
            out << "q " << controller.q << " bar " << view.progress << " expected " << model.q
                << "; ";
        if (view.timerOn != (model.state == Model::State::Running))
            out << "timer is " << (view.timerOn ? "on" : "off") << "; ";
        if (view.questionTexts.size() != shown)
            out << view.questionTexts.size() << " questions shown, expected " << shown << "; ";
        for (std::size_t i = 0; i < view.questionTexts.size() && i < 10; ++i)
            if (view.questionTexts[i] != bank.questions[i])
                out << "question " << i << " out of order; ";
        std::vector<std::string> texts;
        for (const auto &m : view.messages) {
            texts.push_back(m.text);
            if (m.timerOnAtOpen)
                out << "a message opened with the countdown on; ";
        }
        if (texts != model.messages)
            out << "messages differ; ";
        if (view.closeCount != (finished ? 1 : 0) || view.callsAfterClose != 0 ||
            view.badCaptionNumber)
            out << "window calls after or without closing; ";
        if (!out.str().empty())
            fail(out.str() + "after " + where);
    }

    [[noreturn]] static void fail(const std::string &what) { throw std::runtime_error(what); }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    std::mt19937_64 random;
    QuestionBank bank;
    FakeView view;
    QuizController controller{view};
    Model model;
};

TEST(Property, RandomSequencesFollowTheModel)
{
    const std::uint64_t runs = fromEnvironment("SMEKALON_PROPERTY_RUNS", 20000);
    const std::uint64_t seed = fromEnvironment("SMEKALON_PROPERTY_SEED", 20261222);
    for (std::uint64_t i = 0; i < runs; ++i) {
        Sequence sequence(seed + i);
        try {
            sequence.run();
        } catch (const std::exception &e) {
            FAIL() << "seed " << seed + i << ": " << e.what() << "\nsteps: " << sequence.log;
        }
    }
}

} // namespace
