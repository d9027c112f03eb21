// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quizaccessibility.h"

#include "formlayout.h"
#include "timeleft.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>

namespace {

// The question label, announced as a notification when it changes.
class QuestionAccessible : public QAccessibleWidget
{
public:
    explicit QuestionAccessible(QLabel *label)
        : QAccessibleWidget(label, QAccessible::Notification)
    {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<QLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

// The countdown, read out as the seconds left. Worked out only when a screen reader asks, so
// that a tick costs nothing more. It keeps the bar's value, which every tick reports.
class CountdownAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit CountdownAccessible(QProgressBar *bar)
        : QAccessibleWidget(bar, QAccessible::StatusBar)
    {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return bar()->value(); }
    void setCurrentValue(const QVariant &) override {} // shown, never set
    QVariant maximumValue() const override { return bar()->maximum(); }
    QVariant minimumValue() const override { return bar()->minimum(); }
    QVariant minimumStepSize() const override { return 1; }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        const auto *timer = bar()->window()->findChild<QTimer *>(QStringLiteral("Timer1"));
        return QString::fromStdString(
            timeLeftText(static_cast<std::int16_t>(bar()->value()), timer && timer->isActive()));
    }

private:
    QProgressBar *bar() const { return static_cast<QProgressBar *>(widget()); }
};

QAccessibleInterface *quizFactory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget || !widget->window() || widget->window()->objectName() != QLatin1String("Form1"))
        return nullptr;
    // A window with a title, as a screen reader looks for it to read the title or the status
    // bar; Qt presents a plain top-level widget as a filler.
    if (widget == widget->window())
        return new QAccessibleWidget(widget, QAccessible::Window);
    const QByteArray name = widget->objectName().toUtf8();
    if (name == "Answers") // the answers' group, which is not in the layout
        return new QAccessibleWidget(widget, QAccessible::ToolBar);
    const formLayout::Control *place = formLayout::find(name.constData());
    if (!place)
        return nullptr;
    if (place->kind == formLayout::Kind::Label)
        if (auto *label = qobject_cast<QLabel *>(widget))
            return new QuestionAccessible(label);
    if (place->kind == formLayout::Kind::ProgressBar)
        if (auto *bar = qobject_cast<QProgressBar *>(widget))
            return new CountdownAccessible(bar);
    return nullptr;
}

} // namespace

void installQuizAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(quizFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
