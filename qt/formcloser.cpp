// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formcloser.h"

#include <QDialog>
#include <QWidget>

FormCloser::FormCloser(QWidget *form)
    : m_form(form)
{}

void FormCloser::close()
{
    // This may run inside the name prompt's nested loop, when the countdown ran out while the
    // prompt was open. Dismiss the prompt so its loop ends, and close without deleting: the
    // controller's handler is still on the stack and returns to a live object.
    for (QDialog *dialog : m_form->findChildren<QDialog *>()) {
        if (dialog->isVisible())
            dialog->reject();
    }
    m_form->close();
}
