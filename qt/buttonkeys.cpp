// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "buttonkeys.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>

#include <utility>

ButtonKeys::ButtonKeys(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    // Sees every key event first, to whichever widget it goes: the releases in boxes too.
    QCoreApplication::instance()->installEventFilter(this);
}

bool ButtonKeys::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || event == m_forwarded)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const int code = key->key();
    auto *button = qobject_cast<QAbstractButton *>(watched);
    const bool mine = button && m_window->isAncestorOf(button) &&
                      (code == Qt::Key_Space || code == Qt::Key_Return || code == Qt::Key_Enter);
    // A held key: the button stays down until the key comes up.
    if (mine && (key->isAutoRepeat() || (type == QEvent::KeyPress && isRepeat(key))))
        return true;
    if (type == QEvent::KeyRelease && !key->isAutoRepeat()) {
        m_releasedKey = code;
        m_releasedAt = key->timestamp();
    }
    if (!mine || code == Qt::Key_Space)
        return false;
    QKeyEvent space(type, Qt::Key_Space, key->modifiers() & ~Qt::KeypadModifier,
                    QStringLiteral(" "));
    space.setTimestamp(key->timestamp());
    // The click may open a box whose loop runs before this returns.
    QEvent *const outer = std::exchange(m_forwarded, &space);
    QCoreApplication::sendEvent(button, &space);
    m_forwarded = outer;
    return true;
}

bool ButtonKeys::isRepeat(const QKeyEvent *press) const
{
    // No one presses a key again within the millisecond it came up; synthetic events carry no
    // time at all.
    return press->key() == m_releasedKey && press->timestamp() != 0 &&
           press->timestamp() == m_releasedAt;
}
