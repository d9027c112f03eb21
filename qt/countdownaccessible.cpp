// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "countdownaccessible.h"

#include "countdown.h"
#include "timeleft.h"

#include <QProgressBar>

// Answers a screen reader's queries from the bar's current value and range and the countdown's
// running state, keeping no copies. The value interface and the spoken name read the same bar, so
// they agree.
CountdownAccessible::CountdownAccessible(QProgressBar *bar, const Countdown *countdown)
    : QAccessibleWidget(bar, QAccessible::StatusBar)
    , m_countdown(countdown)
{}

void *CountdownAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast matters: the second base lies at another address than this, and the caller gets
    // only a void pointer.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QVariant CountdownAccessible::currentValue() const
{
    return bar()->value();
}

QVariant CountdownAccessible::maximumValue() const
{
    return bar()->maximum();
}

QVariant CountdownAccessible::minimumValue() const
{
    return bar()->minimum();
}

QVariant CountdownAccessible::minimumStepSize() const
{
    return 1;
}

QString CountdownAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name)
        return QAccessibleWidget::text(t);
    // The QPointer turns null when the countdown is destroyed, which then reads as stopped.
    const bool running = m_countdown && m_countdown->isActive();
    return QString::fromStdString(timeLeftText(static_cast<std::int16_t>(bar()->value()), running));
}

QProgressBar *CountdownAccessible::bar() const
{
    return static_cast<QProgressBar *>(widget());
}
