// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quizaccessibility.h"

#include "countdownaccessible.h"
#include "form1.h"
#include "messageboxaccessible.h"
#include "questionaccessible.h"
#include "quizmessagebox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QProgressBar>

namespace {

// Chooses the accessible interface for the quiz window, some of its parts and its message box; a
// null result leaves the object to Qt's other factories and defaults. The installer below
// registers it with Qt.
QAccessibleInterface *quizFactory(const QString &, QObject *object)
{
    // Tested before the form: a box is a window of its own, so window() below would return the
    // box, not a Form1.
    if (auto *box = qobject_cast<QuizMessageBox *>(object))
        return new MessageBoxAccessible(box);
    auto *widget = qobject_cast<QWidget *>(object);
    auto *form = widget ? qobject_cast<Form1 *>(widget->window()) : nullptr;
    if (!form)
        return nullptr;
    if (widget == form)
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (widget == form->answerGroup())
        return new QAccessibleWidget(widget, QAccessible::ToolBar);
    if (widget == form->questionLabel())
        return new QuestionAccessible(form->questionLabel());
    if (widget == form->progressBar())
        return new CountdownAccessible(form->progressBar(), form->countdown());
    return nullptr;
}

} // namespace

void installQuizAccessibility()
{
    // The static's initializer runs on the first call only, so later calls install nothing.
    static const bool installed = [] {
        QAccessible::installFactory(quizFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
