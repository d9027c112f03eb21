// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QT_QUESTIONACCESSIBLE_H
#define QT_QUESTIONACCESSIBLE_H

#include <QAccessibleWidget>

class QLabel;

// The question label as screen readers see it: a notification, announced when it changes.
class QuestionAccessible : public QAccessibleWidget
{
public:
    explicit QuestionAccessible(QLabel *label);

    QString text(QAccessible::Text t) const override;
};

#endif
