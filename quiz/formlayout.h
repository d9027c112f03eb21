// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QUIZ_FORMLAYOUT_H
#define QUIZ_FORMLAYOUT_H

// The quiz window as every front end lays it out: its title and size, and each control's
// place, text at creation and font size, in tab order. Pixels at 96 dots per inch; a front end
// scales them on denser screens.
#include <string_view>

namespace formLayout {

// What a control is, which decides how each front end makes it and what screen readers hear.
enum class Kind {
    AnswerButton,  // one of the four answers
    CommandButton, // start or stop
    Label,         // the question
    ProgressBar,   // the countdown
};

struct Control
{
    const char *name;
    Kind kind;
    int left;
    int top;
    int width;
    int height;
    const char *text; // at creation; the controller fills the answers and the question
    double points;    // the bold fontFamily of this size; 0 for no text
};

inline constexpr const char *title = "Смекалон";
inline constexpr int clientWidth = 863;
inline constexpr int clientHeight = 588;
inline constexpr int pictureWidth = 416;
inline constexpr int pictureHeight = 298;
inline constexpr int progressMaximum = 100;
inline constexpr int answerCount = 4;
// The face of every text of the window, in bold and with the Cyrillic character set.
inline constexpr const char *fontFamily = "MS Sans Serif";

inline constexpr Control controls[] = {
    {"ARButton1", Kind::AnswerButton, 0, 296, 321, 57, "", 9.75},
    {"ARButton2", Kind::AnswerButton, 544, 304, 305, 57, "", 9.75},
    {"ARButton3", Kind::AnswerButton, 0, 216, 321, 57, "", 9.75},
    {"ARButton4", Kind::AnswerButton, 544, 208, 305, 57, "", 9.75},
    {"ProgressBar1", Kind::ProgressBar, 24, 512, 809, 17, "", 0},
    {"Label1", Kind::Label, 32, 368, 785, 49, "", 12},
    {"cmd1", Kind::CommandButton, 304, 424, 217, 33, "Начнём!", 9.75},
    {"cmd2", Kind::CommandButton, 336, 464, 161, 41, "Остановка", 9.75},
};

// The control of that name, or null.
constexpr const Control *find(std::string_view name)
{
    for (const Control &control : controls)
        if (name == control.name)
            return &control;
    return nullptr;
}

// The first control of a kind: the sizes of text that kind shares.
constexpr const Control &first(Kind kind)
{
    for (const Control &control : controls)
        if (control.kind == kind)
            return control;
    return controls[0];
}

} // namespace formLayout

#endif
