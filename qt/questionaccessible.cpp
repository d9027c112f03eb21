// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "questionaccessible.h"

#include <QLabel>

// Gives the label the notification role and its current text as the name.
QuestionAccessible::QuestionAccessible(QLabel *label)
    : QAccessibleWidget(label, QAccessible::Notification)
{}

QString QuestionAccessible::text(QAccessible::Text t) const
{
    // Read at each request, so a new question needs no update here.
    if (t == QAccessible::Name)
        return static_cast<QLabel *>(widget())->text();
    return QAccessibleWidget::text(t);
}
