// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QT_FORMCONTROLS_H
#define QT_FORMCONTROLS_H

#include "clickseries.h"
#include "formlayout.h"

#include <array>
#include <cstdint>
#include <iterator>

class AnswerButton;
class Countdown;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

// The quiz window's controls, made from the engine's layout in its order (which is also the
// tab order) and placed at the scale that fills the window. The window owns them as children.
class FormControls
{
public:
    explicit FormControls(QWidget *form);

    // Makes the controls once the window has its size. Until then, and while they are being
    // made, the controls not yet made are null.
    void create(int tickMilliseconds);

    // Every control, its font and its focus ring at the scale that fills the window, centred.
    void layOut();

    QWidget *answerGroup() const { return m_answerGroup; }
    // The answer numbered n, from 1.
    AnswerButton *answer(std::int16_t n) const { return m_answers.at(n - 1); }
    const std::array<AnswerButton *, formLayout::answerCount> &answers() const { return m_answers; }
    QLabel *questionLabel() const { return m_label; }
    QPushButton *startButton() const { return m_start; }
    QPushButton *stopButton() const { return m_stop; }
    QProgressBar *progressBar() const { return m_progress; }
    Countdown *countdown() const { return m_countdown; }

private:
    QWidget *createControl(const formLayout::Control &place);

    QWidget *m_form;
    QWidget *m_answerGroup = nullptr;
    std::array<AnswerButton *, formLayout::answerCount> m_answers{};
    QLabel *m_label = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_stop = nullptr;
    QProgressBar *m_progress = nullptr;
    Countdown *m_countdown = nullptr;
    // One answer per click series: a double click answers one question, not two.
    ClickSeries m_clickSeries;
    std::array<QWidget *, std::size(formLayout::controls)> m_placed{};
};

#endif
