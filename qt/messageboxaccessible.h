// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QT_MESSAGEBOXACCESSIBLE_H
#define QT_MESSAGEBOXACCESSIBLE_H

#include <QAccessibleWidget>

class QuizMessageBox;

// The quiz's message box as screen readers see it, as they see Qt's own message box: an alert
// named by its title, whose value is its text.
class MessageBoxAccessible : public QAccessibleWidget
{
public:
    explicit MessageBoxAccessible(QuizMessageBox *box);

    QString text(QAccessible::Text t) const override;
};

#endif
