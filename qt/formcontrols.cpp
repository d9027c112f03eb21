// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formcontrols.h"

#include "answerbutton.h"
#include "answertexts.h"
#include "buttonkeys.h"
#include "commandbutton.h"
#include "countdown.h"
#include "formscale.h"
#include "quizfont.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

#include <algorithm>

// Makes the controls from the table formLayout::controls and places them at the scale that fills
// the form. create() passes each entry to createControl(), which makes the widget for its kind and
// fills the matching member, and then calls layOut(), which sets places, fonts and ring widths and
// can run again at each new size. The two share m_placed, whose entry i is the widget made from
// table entry i. layOut() uses every entry without a null check, so it must not run before they
// are all made.
FormControls::FormControls(QWidget *form)
    : m_form(form)
{}

void FormControls::create(int tickMilliseconds)
{
    // The answers' group for screen readers: it spans the window, so that the buttons keep
    // their places, and lies below every other control; it draws nothing.
    m_answerGroup = new QWidget(m_form);
    m_answerGroup->setObjectName(QStringLiteral("Answers"));
    m_answerGroup->setGeometry(m_form->rect());

    // Space and both Enter keys press the buttons, once a press.
    new ButtonKeys(m_form);
    QWidget *previous = nullptr;
    auto placed = m_placed.begin();
    for (const formLayout::Control &place : formLayout::controls) {
        QWidget *control = createControl(place);
        *placed++ = control;
        control->setObjectName(QLatin1String(place.name));
        // A control that takes no focus is left out of the tab chain, and previous stays at the
        // last one that does, so the chain passes over it.
        if (control->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }

    layOut();

    m_countdown = new Countdown(tickMilliseconds, m_form);
    m_countdown->setObjectName(QStringLiteral("Timer1"));
    // Not started here: the controller switches the countdown on at load.
}

QWidget *FormControls::createControl(const formLayout::Control &place)
{
    switch (place.kind) {
    case formLayout::Kind::AnswerButton: {
        // The answers come in their numbers' order.
        const auto made = std::count_if(m_answers.begin(), m_answers.end(),
                                        [](const AnswerButton *b) { return b != nullptr; });
        // The number already made is the next free index: with two made, the third button goes to
        // index 2 and is described as answer 3, the number answer() finds it by. More buttons than
        // answerCount would make at() throw.
        auto *button = new AnswerButton(m_answerGroup);
        m_answers.at(static_cast<std::size_t>(made)) = button;
        // Its place among the answers, heard after its caption.
        button->setAccessibleDescription(
            QString::fromStdString(answerPlace(static_cast<int>(made) + 1)));
        // All answers share the one series, so the second click of a double click is recognised
        // even on another button.
        button->setClickSeries(&m_clickSeries);
        return button;
    }
    case formLayout::Kind::CommandButton: {
        // Start, then stop.
        QPushButton *&command = m_start ? m_stop : m_start;
        // Assigned through the reference, so the member itself is filled; the second button finds
        // m_start set and becomes m_stop.
        command = new CommandButton(QString::fromUtf8(place.text), m_form);
        return command;
    }
    case formLayout::Kind::Label:
        m_label = new QLabel(m_form);
        m_label->setFrameStyle(QFrame::Box | QFrame::Plain);
        m_label->setAlignment(Qt::AlignCenter);
        m_label->setWordWrap(true);
        // Characters such as < in a question appear as written, not as markup.
        m_label->setTextFormat(Qt::PlainText);
        m_label->setAutoFillBackground(true);
        return m_label;
    case formLayout::Kind::ProgressBar:
        m_progress = new QProgressBar(m_form);
        m_progress->setRange(0, formLayout::progressMaximum);
        m_progress->setValue(0);
        m_progress->setTextVisible(false);
        return m_progress;
    }
    // Each case returns, and getting here is undefined behaviour: a new kind needs its own case.
    Q_UNREACHABLE();
}

void FormControls::layOut()
{
    const QSize client = m_form->size();
    const formLayout::Scale scale = formLayout::fillScale({client.width(), client.height()});
    const int ring = formLayout::focusRingWidth(scale);
    // Answers are placed relative to the group, the others relative to the form. With the group at
    // the form's origin, the same coordinates serve both.
    m_answerGroup->setGeometry(m_form->rect());
    for (std::size_t i = 0; i < m_placed.size(); ++i) {
        const formLayout::Control &place = formLayout::controls[i];
        const formLayout::Rect at =
            formLayout::controlPlace(place, scale, {client.width(), client.height()});
        QWidget *control = m_placed.at(i);
        control->setGeometry(at.left, at.top, at.width, at.height);
        // Always from the table's size, not the current font, so repeated resizing does not add
        // up: 10 points at factor 1.5 give 15.
        if (place.points > 0)
            control->setFont(quizFont(place.points * scale.factor()));
        if (auto *answer = qobject_cast<AnswerButton *>(control))
            answer->setFocusRingWidth(ring);
        else if (auto *command = qobject_cast<CommandButton *>(control))
            command->setFocusRingWidth(ring);
    }
}
