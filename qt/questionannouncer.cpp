// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "questionannouncer.h"

#include "formcontrols.h"

#include <QAccessible>
#include <QLabel>
#include <QWidget>

#include <utility>

QuestionAnnouncer::QuestionAnnouncer(QWidget *form, const FormControls &controls)
    : m_form(form)
    , m_controls(controls)
{}

void QuestionAnnouncer::questionShown()
{
    // Not when focus comes back to an answer from the time-out box: the answers' group then
    // says the question itself, and it would be heard twice.
    const bool heardWithFocus = std::exchange(m_boxClosed, false) &&
                                m_controls.answerGroup()->isAncestorOf(m_form->focusWidget());
    if (!heardWithFocus) {
        QAccessibleEvent shown(m_controls.questionLabel(), QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
}
