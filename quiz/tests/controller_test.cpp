// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fakeview.h"
#include "quizcontroller.h"
#include "testsupport.h"
#include "verdict.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Drives a QuizController by hand against a FakeView, which stands in for the window and records
// what it is asked to do. The tests deliver load, ticks, answers, stop and start themselves, then
// compare the view's record and the controller's counters with what they expect. Loading has to
// come first, since it shows question 0 and starts the countdown. Events that arrive inside a
// modal box are played by the view's callbacks, which run before the box's call returns, so
// nesting is tested without an event loop or a clock.
const char *const timeUpText = "Время закончилось";

std::int16_t wrongAnswer(int question)
{
    // Takes the next answer round the circle: 3 gives 4, and 4 gives 4 % 4 + 1 = 1. The result
    // stays within 1 to 4 and differs from the right answer. question must be a valid index into
    // rightAnswer.
    return static_cast<std::int16_t>(rightAnswer[question] % 4 + 1);
}

class Controller : public ::testing::Test
{
protected:
    Controller() { controller.onLoad(); }

    // Calls onTick whether or not view.timerOn is set: the fake view only records the flag and
    // holds no tick back.
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            controller.onTick();
    }
    // Moves on to question i by answering wrongly.
    void skipTo(int i)
    {
        // A wrong answer moves on without a point, so skipTo(9) stops on the last question, while
        // skipTo(10) answers that one too and so finishes the quiz. The loop relies on answers
        // being accepted: where the controller ignores them, as under its own message, it would
        // not return.
        while (controller.k < i)
            controller.onAnswer(wrongAnswer(controller.k));
    }
    // The reference points into the view's list, so use it before another question is recorded.
    // back() needs a non-empty list, which loading in the constructor ensures.
    const std::string &lastQuestion() const { return view.questionTexts.back(); }

    // Declared before controller, which is constructed from it: members are built in this order
    // and destroyed in reverse.
    FakeView view;
    QuizController controller{view};
};

TEST_F(Controller, LoadShowsQuestionZeroWithTheCountdownRunning)
{
    EXPECT_EQ(view.questionTexts.size(), 1u);
    EXPECT_EQ(view.captions[0], "CD-ROM");
    EXPECT_EQ(view.captions[3], "CD - R");
    EXPECT_TRUE(view.timerOn);
    EXPECT_EQ(view.progress, 0);
    EXPECT_EQ(controller.q, 0);
    EXPECT_EQ(controller.k, 0);
    EXPECT_EQ(controller.k1, 0);
    EXPECT_TRUE(view.prompts.empty());
    EXPECT_TRUE(view.messages.empty());
}

TEST(ControllerScoring, ScoresOnlyTheRightAnswerAndMovesOnEitherWay)
{
    const struct
    {
        // The question to reach first, the answer then given there, and whether that answer earns
        // the point.
        int question;
        std::int16_t answer;
        bool scores;
    } cases[] = {
        {0, 4, true}, {0, 1, false}, {2, 3, false}, // "dpi" is wrong on question 2
        {6, 2, true},                               // and right on question 6
        {7, 1, true}, {7, 2, false},                // question 7 counts "Управления"
        {9, 3, true}, {9, 4, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "question " << c.question << " answer " << c.answer);
        // A fresh view and controller for each case, so that no score or question carries over.
        FakeView v;
        QuizController qc(v);
        qc.onLoad();
        while (qc.k < c.question)
            qc.onAnswer(wrongAnswer(qc.k));
        // Moves the bar and the tick count off zero; without this the checks for 0 below would
        // pass even if the answer reset nothing.
        qc.onTick();
        qc.onAnswer(c.answer);
        EXPECT_EQ(qc.k1, c.scores ? 1 : 0);
        EXPECT_EQ(qc.k, c.question + 1);
        // Question 9 has no successor, so nothing new is shown and no countdown restarts after it.
        if (c.question < 9) {
            // Question 0 came with loading and each answer adds one: after answering question 2,
            // questions 0 to 3 are recorded, which is 2 + 2 = 4.
            EXPECT_EQ(v.questionTexts.size(), static_cast<std::size_t>(c.question + 2));
            EXPECT_EQ(v.progress, 0);
            EXPECT_EQ(qc.q, 0);
        }
    }
}

TEST_F(Controller, TimesOutAtExactlyTheHundredthTick)
{
    // One tick short of the limit. The answer below must start the count afresh, or the first of
    // the next 100 ticks would already time out.
    ticks(99);
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(view.progress, 99);
    controller.onAnswer(1); // wrong; no time-out on the way
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(controller.q, 0);
    EXPECT_EQ(view.progress, 0);

    ticks(100);
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0].text, timeUpText);
    EXPECT_EQ(view.messages[0].title, "");
    EXPECT_EQ(view.messages[0].progressAtOpen, 100) << "the bar stands full under the message";
    // The countdown is switched off before the message opens, so that it does not run while the
    // user reads.
    EXPECT_FALSE(view.messages[0].timerOnAtOpen);
    // One step for the wrong answer and one for the time-out.
    EXPECT_EQ(controller.k, 2);
    EXPECT_EQ(controller.k1, 0);
    EXPECT_EQ(lastQuestion(),
              "Единица измерения частоты работы различных микропроцессорных устройств");
    EXPECT_EQ(view.progress, 0);
    EXPECT_TRUE(view.timerOn);
}

TEST_F(Controller, StopPausesAndStartResumesFromTheSameTick)
{
    ticks(30);
    controller.onStop();
    EXPECT_FALSE(view.timerOn);
    EXPECT_EQ(view.progress, 30);
    EXPECT_EQ(view.questionTexts.size(), 1u);

    view.typedNames = {"Аня"};
    controller.onStart();
    ASSERT_EQ(view.prompts.size(), 1u);
    // The fake view joins the prompt's text and title with a bar.
    EXPECT_EQ(view.prompts[0], "Введите имя и фамилию:|Регистрация");
    EXPECT_TRUE(view.timerOn);
    EXPECT_EQ(controller.q, 30);
    EXPECT_EQ(controller.k, 0);
    ticks(1);
    EXPECT_EQ(view.progress, 31);
}

// After "Остановка" the countdown stays paused while the prompt is open: it resumes only once
// the prompt returns, on OK and on Cancel alike.
TEST_F(Controller, AfterAStopThePromptLeavesTheCountdownPausedUntilItCloses)
{
    ticks(12);
    controller.onStop();
    for (const char *typed : {"Аня", ""}) {
        SCOPED_TRACE(*typed ? "OK" : "Cancel");
        // Needed on each pass, because the onStart of the pass before has set the countdown going
        // again.
        controller.onStop();
        // Starts as true so that the check also fails if the prompt never opens and the callback
        // never runs.
        bool onUnderPrompt = true;
        view.whilePromptOpen = [&] { onUnderPrompt = view.timerOn; };
        view.typedNames = {typed};
        controller.onStart();
        EXPECT_FALSE(onUnderPrompt);
        EXPECT_TRUE(view.timerOn);
        EXPECT_EQ(controller.q, 12);
    }
}

TEST_F(Controller, TheNameIsKeptAsTypedMinusControls)
{
    // Expected below: the direction override U+202E vanishes, the carriage return and the line
    // feed become a space each, and the <b> stays as plain text.
    view.typedNames = {"Иван\u202E Петров\r\n<b>"};
    controller.onStart();
    skipTo(10);
    EXPECT_EQ(view.messages.back().text, resultMessage("Иван Петров  <b>", 0));
}

TEST_F(Controller, AnAnswerWhilePausedStartsTheNextCountdown)
{
    ticks(10);
    controller.onStop();
    // 4 is the right answer to question 0, so the point counts although the countdown was paused.
    controller.onAnswer(4);
    EXPECT_EQ(controller.k1, 1);
    EXPECT_EQ(view.questionTexts.size(), 2u);
    EXPECT_TRUE(view.timerOn);
    EXPECT_EQ(view.progress, 0);
}

TEST(ControllerName, TheLastPromptDecidesTheName)
{
    const struct
    {
        // An empty list means that onStart is never called, so the result carries an empty name.
        std::vector<std::string> typed; // one prompt each; "" is Cancel
        std::string name;
    } cases[] = {
        {{}, ""},
        {{"Иван"}, "Иван"},
        {{"Иван", "Пётр Сидоров"}, "Пётр Сидоров"},
        {{"Иван", ""}, ""},
        {{"  с пробелами  "}, "  с пробелами  "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed.size() << " prompts, name \"" << c.name << '"');
        FakeView view;
        QuizController controller(view);
        controller.onLoad();
        view.typedNames = c.typed;
        // Each onStart opens one prompt, which takes the next name from the front of the list.
        for (std::size_t i = 0; i < c.typed.size(); ++i)
            controller.onStart();
        for (std::int16_t right : rightAnswer)
            controller.onAnswer(right);
        ASSERT_EQ(view.messages.size(), 1u);
        EXPECT_EQ(view.messages[0].text, resultMessage(c.name, 10));
    }
}

// A prompt the system could not make (out of memory for its window) asked nothing: the name
// typed before stays, and the countdown goes on as after any prompt.
TEST_F(Controller, APromptNotMadeKeepsTheNameTypedBefore)
{
    view.typedNames = {"Иван"};
    controller.onStart();
    ticks(5);
    controller.onStop();
    // The view then returns no value at all, unlike Cancel, which returns an empty string and
    // clears the name.
    view.unmadePrompts = 1;
    controller.onStart();
    // The failed prompt is counted too, since the view records it before giving up.
    EXPECT_EQ(view.prompts.size(), 2u);
    EXPECT_TRUE(view.timerOn);
    EXPECT_EQ(controller.q, 5);
    skipTo(10);
    EXPECT_EQ(view.messages.back().text, resultMessage("Иван", 0));
}

TEST_F(Controller, AnswerOnTheLastQuestionShowsTheResultAndCloses)
{
    skipTo(9);
    controller.onAnswer(3);
    ASSERT_EQ(view.messages.size(), 1u);
    // No name was typed, so nothing stands between the two spaces before the comma. The single
    // point is for question 9, after nine wrong answers.
    EXPECT_EQ(view.messages[0].text,
              "Уважаемый  ,ты несовместим с ПК. Количество правильных ответов из десяти:  1");
    EXPECT_EQ(view.messages[0].title, "Результат");
    EXPECT_FALSE(view.messages[0].timerOnAtOpen);
    EXPECT_EQ(view.closeCount, 1);
    EXPECT_EQ(view.questionTexts.size(), 10u);
    EXPECT_EQ(controller.k, 10);
}

TEST_F(Controller, TimeOutOnTheLastQuestionShowsBothMessagesThenCloses)
{
    skipTo(9);
    ticks(100);
    // The time-out's message comes first and the result second; the window closes once, after
    // both.
    ASSERT_EQ(view.messages.size(), 2u);
    EXPECT_EQ(view.messages[0].text, timeUpText);
    EXPECT_EQ(view.messages[1].title, "Результат");
    EXPECT_EQ(view.messages[1].text, resultMessage("", 0));
    EXPECT_EQ(view.closeCount, 1);
}

TEST_F(Controller, NothingHappensOnceFinished)
{
    skipTo(10);
    // Each call on the view raises this counter, so an unchanged value shows that nothing was
    // shown, asked or switched.
    const int calls = view.calls;
    const auto state = std::tuple(controller.q, controller.k, controller.k1);
    view.typedNames = {"Поздно"};
    controller.onTick();
    controller.onAnswer(1);
    controller.onStart();
    controller.onStop();
    controller.onLoad();
    controller.Вывод_вопроса(0);
    EXPECT_EQ(view.calls, calls);
    EXPECT_EQ(std::tuple(controller.q, controller.k, controller.k1), state);
}

// A press can reach an answer button under the controller's own box (an accessibility action
// is not stopped by the box being modal): under it, nothing changes.
TEST_F(Controller, PressesAndTicksUnderItsOwnMessagesChangeNothing)
{
    const auto pressEverything = [&] {
        const auto state = std::tuple(controller.q, controller.k, controller.k1);
        const int calls = view.calls;
        view.typedNames = {"Под окном"};
        // Gives the right answer, so that a press let through would show in the score. Under the
        // result no question may be left, and the index then falls back to 9 to stay inside the
        // array.
        controller.onAnswer(rightAnswer[controller.k < 10 ? controller.k : 9]);
        controller.onStart();
        controller.onStop();
        // More than the 100 ticks of a whole countdown, so ticks let through would cause a
        // time-out.
        for (int i = 0; i < 150; ++i)
            controller.onTick();
        EXPECT_EQ(view.calls, calls) << "under " << view.messages.back().text;
        EXPECT_EQ(std::tuple(controller.q, controller.k, controller.k1), state);
        // Leaves no name behind for a later prompt to take.
        view.typedNames.clear();
    };
    view.whileMessageOpen = pressEverything;
    controller.onAnswer(rightAnswer[0]); // one real right answer
    ticks(100);                          // question 1 times out
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(controller.k, 2) << "the question after the time-out is the next one";
    EXPECT_EQ(lastQuestion(),
              "Единица измерения частоты работы различных микропроцессорных устройств");
    EXPECT_EQ(view.questionTexts.size(), 3u) << "no question was skipped or shown twice";
    EXPECT_TRUE(view.timerOn);
    controller.onStop(); // and the guard is gone once the box is
    EXPECT_FALSE(view.timerOn);
    skipTo(10);
    ASSERT_EQ(view.messages.size(), 2u);
    // One point, for the real answer to question 0, and no name: the one offered under the message
    // was not taken.
    EXPECT_EQ(view.messages[1].text, resultMessage("", 1));
    EXPECT_EQ(view.closeCount, 1);
}

// The name prompt does not stop the countdown, so ticks arrive while it is open.
TEST_F(Controller, TimeOutInsideThePromptMovesOnAndTheNameStillCounts)
{
    skipTo(3);
    ticks(95);
    view.typedNames = {"Маша"};
    view.whilePromptOpen = [&] {
        // Five more ticks reach 100 and bring up the message, which ends the loop. Testing timerOn
        // as well keeps it from running forever should the prompt ever pause the countdown.
        while (view.timerOn && view.messages.empty())
            controller.onTick();
    };
    controller.onStart();
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0].text, timeUpText);
    EXPECT_EQ(controller.k, 4);
    EXPECT_EQ(lastQuestion(), "Какую шину не включает в себя магистраль (системная шина)");
    EXPECT_TRUE(view.timerOn);

    view.whilePromptOpen = nullptr;
    skipTo(10);
    EXPECT_EQ(view.messages.back().text, resultMessage("Маша", 0));
}

TEST_F(Controller, QuizFinishingInsideThePromptIgnoresWhatThePromptReturns)
{
    skipTo(9);
    ticks(90);
    view.typedNames = {"Маша"};
    view.whilePromptOpen = [&] {
        // Ten ticks time out the last question; both messages and the closing then happen inside
        // the prompt, and the countdown stays off.
        while (view.timerOn)
            controller.onTick();
    };
    controller.onStart();
    ASSERT_EQ(view.messages.size(), 2u);
    // The name is empty because the result was shown before the prompt returned one.
    EXPECT_EQ(view.messages[1].text, resultMessage("", 0));
    EXPECT_EQ(view.closeCount, 1);
    EXPECT_EQ(view.callsAfterClose, 0) << "the countdown must not be switched back on";
    EXPECT_FALSE(view.timerOn);
    EXPECT_TRUE(controller.isFinished());
}

} // namespace
