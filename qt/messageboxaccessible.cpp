// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "messageboxaccessible.h"

#include "quizmessagebox.h"

// Gives the box the alert role and supplies its text as the value.
MessageBoxAccessible::MessageBoxAccessible(QuizMessageBox *box)
    : QAccessibleWidget(box, QAccessible::AlertMessage)
{}

QString MessageBoxAccessible::text(QAccessible::Text t) const
{
    // The cast holds because the constructor accepts only a QuizMessageBox.
    if (t == QAccessible::Value)
        return static_cast<QuizMessageBox *>(widget())->text();
    return QAccessibleWidget::text(t);
}
