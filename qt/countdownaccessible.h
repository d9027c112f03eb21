// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QT_COUNTDOWNACCESSIBLE_H
#define QT_COUNTDOWNACCESSIBLE_H

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QPointer>

class Countdown;
class QProgressBar;

// The countdown's bar as screen readers see it: a status bar read out as the seconds left, and
// whether the countdown is stopped. Worked out only when a screen reader asks, so that a tick
// costs nothing more. It keeps the bar's value, which every tick reports.
class CountdownAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    CountdownAccessible(QProgressBar *bar, const Countdown *countdown);

    void *interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &) override {} // shown, never set
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    QString text(QAccessible::Text t) const override;

private:
    QProgressBar *bar() const;

    QPointer<const Countdown> m_countdown;
};

#endif
