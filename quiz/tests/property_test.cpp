// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Random sequences of clicks and ticks, each checked step by step against the model of the
// quiz.
//
// SMEKALON_PROPERTY_RUNS sets the number of sequences, SMEKALON_PROPERTY_SEED the first seed;
// sequence i uses seed + i, so a failing one is rerun alone with RUNS=1 and its seed.

#include "fakeview.h"
#include "questionbank.h"
#include "quizcontroller.h"
#include "quizmodel.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Feeds the same random events to a QuizModel and to a QuizController over a FakeView, and throws
// at the first difference. The view records what the controller shows and, through its hooks, lets
// more events arrive while a message or the prompt is open. Each event goes to the model first,
// then to the controller, and check compares the two after the step. The test at the end runs one
// Sequence per seed and reports the seed and the steps of a failure.
class Sequence
{
public:
    explicit Sequence(std::uint64_t seed)
        : random(seed)
    {
        bank.fill();
        // The view's message returns at once: the box is dismissed as soon as it is open.
        // Now and then a press under it first, which the box does not stop, as an assistive
        // tool's action is not stopped.
        view.whileMessageOpen = [this] {
            // Relies on the model getting each event before the controller: when the controller
            // opens a message, the model must already have its own open.
            if (!model.messageOpen())
                fail("a message the model does not show, after " + log);
            // One message in four gets a press under it, and one such press in five is a stop. The
            // model ignores both, so the controller has to as well.
            if (pick(0, 3) == 0) {
                log += "under ";
                if (pick(0, 4) == 0)
                    stop();
                else
                    answer(pick(1, 4));
            }
            model.dismiss();
        };
    }

    void run()
    {
        // A new model already stands at question 0 with the countdown on, so loading is an event
        // for the controller alone.
        controller.onLoad();
        check("load");
        const int steps = pick(0, 80);
        for (int s = 0; s < steps && !model.finished(); ++s)
            randomStep();
        // Ten answers at most end this: check has thrown by now if the model opened a message that
        // the controller did not, so none is left open to swallow an answer.
        while (!model.finished()) {
            answer(pick(1, 4));
            check("finishing");
        }
        // This and the count below do not rest on the model: a result shown twice by both sides
        // would pass check, but not here.
        if (view.messages.empty() || view.messages.back().title != "Результат")
            fail("the quiz ended without the result message");
        int results = 0;
        for (const auto &m : view.messages)
            results += m.title == "Результат";
        if (results != 1)
            fail("the result message was shown more than once");
    }

    // Each step is added before its event is delivered, so the one that throws is the last in it.
    std::string log;

private:
    void randomStep()
    {
        // Out of ten: three answers, three runs of ticks, two starts, two stops.
        const int roll = pick(0, 9);
        if (roll < 3) {
            answer(pick(1, 4));
        } else if (roll < 6) {
            // Up to 120 ticks, so a run can cross a time-out: from a fresh question the 100th
            // opens the message, the hook dismisses it, and the other 20 fall to the next question
            // if there is one.
            deliverTicks(pick(1, 120));
        } else if (roll < 8) {
            start();
        } else {
            stop();
        }
        check(log);
    }

    void stop()
    {
        log += "stop ";
        model.stop();
        controller.onStop();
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
        // Both conditions are read again before each tick, since a tick that times out on the last
        // question closes the window within the call.
        for (int i = 0; i < n && view.timerOn && !view.closed; ++i) {
            model.tick();
            controller.onTick();
        }
    }

    void start()
    {
        static const char *const names[] = {"", "Иван Петров", " Оля ", "<b>x</b>", "A"};
        const std::string typed = names[pick(0, 4)];
        // In one start out of four, time passes under the prompt, and more than 100 ticks can run
        // a question out while the name is being typed.
        const int inside = pick(0, 3) == 0 ? pick(1, 150) : 0;
        log += "start(" + typed + "," + std::to_string(inside) + ") ";
        view.typedNames = {typed};
        const bool prompt = model.start();
        view.whilePromptOpen = [this, inside] { deliverTicks(inside); };
        const std::size_t prompts = view.prompts.size();
        controller.onStart();
        view.whilePromptOpen = nullptr;
        if (view.prompts.size() != prompts + (prompt ? 1 : 0))
            fail("the prompt opened " + std::to_string(view.prompts.size() - prompts) +
                 " times after " + log);
        // Told only now, after the ticks under the prompt: if they ended the quiz, its result
        // carries the earlier name and the model drops this one.
        if (prompt)
            model.named(typed);
    }

    void check(const std::string &where)
    {
        const bool finished = model.finished();
        // Questions count from 0, so question 3 on screen means four texts shown; after the last,
        // question() is 10 and no eleventh text may appear.
        const std::size_t shown = finished ? 10 : model.question() + 1;
        std::ostringstream out;
        if (controller.q < 0 || controller.q > 100 || controller.k < 0 || controller.k > 10 ||
            controller.k1 < 0 || controller.k1 > controller.k)
            out << "counter out of range; ";
        if (controller.k != model.question() || controller.k1 != model.score())
            out << "k/k1 " << controller.k << '/' << controller.k1 << " expected "
                << model.question() << '/' << model.score() << "; ";
        // Skipped after the end, because the model leaves its ticks as the last question had them.
        // Whole numbers up to 100 are exact in a float, so the bar can be compared with !=.
        if (!finished &&
            (controller.q != model.ticks() || view.progress != static_cast<float>(model.ticks())))
            out << "q " << controller.q << " bar " << view.progress << " expected " << model.ticks()
                << "; ";
        if (view.timerOn != model.timerOn())
            out << "timer is " << (view.timerOn ? "on" : "off") << "; ";
        if (view.questionTexts.size() != shown)
            out << view.questionTexts.size() << " questions shown, expected " << shown << "; ";
        // The bound of 10 keeps the index inside the bank when too many texts were shown, which is
        // already noted above.
        for (std::size_t i = 0; i < view.questionTexts.size() && i < 10; ++i)
            if (view.questionTexts[i] != bank.questions[i])
                out << "question " << i << " out of order; ";
        std::vector<QuizModel::Message> shownMessages;
        for (const auto &m : view.messages) {
            shownMessages.push_back({m.title, m.text});
            if (m.timerOnAtOpen)
                out << "a message opened with the countdown on; ";
        }
        if (shownMessages != model.messages())
            out << "messages differ; ";
        if (view.closeCount != (model.closed() ? 1 : 0) || view.callsAfterClose != 0 ||
            view.badCaptionNumber)
            out << "window calls after or without closing; ";
        if (!out.str().empty())
            fail(out.str() + "after " + where);
    }

    // An exception rather than FAIL(), which would leave only the function it stands in: a
    // difference found inside a view hook has to end the whole sequence.
    [[noreturn]] static void fail(const std::string &what) { throw std::runtime_error(what); }

    // Both bounds are included. The standard fixes the generator's numbers but not how the
    // distribution maps them, so a seed repeats its sequence only with the same standard library.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    std::mt19937_64 random;
    QuestionBank bank;
    FakeView view;
    QuizController controller{view};
    QuizModel model;
};

TEST(Property, RandomSequencesFollowTheModel)
{
    const std::uint64_t runs = fromEnvironment("SMEKALON_PROPERTY_RUNS", 20000);
    const std::uint64_t seed = fromEnvironment("SMEKALON_PROPERTY_SEED", 20261222);
    for (std::uint64_t i = 0; i < runs; ++i) {
        // Built outside the try, so that its log still exists in the handler.
        Sequence sequence(seed + i);
        try {
            sequence.run();
        } catch (const std::exception &e) {
            FAIL() << "seed " << seed + i << ": " << e.what() << "\nsteps: " << sequence.log;
        }
    }
}

} // namespace
