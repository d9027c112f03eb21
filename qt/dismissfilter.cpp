// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dismissfilter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

#include <chrono>

namespace {

// The time an input arrives, not the window system's stamp on it: X servers and Wayland
// compositors stamp on clocks of their own, which the program cannot read as a box appears.
// The box's loop runs as soon as it shows, so an input waiting then arrives at once.
std::uint32_t steadyMilliseconds()
{
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

DismissFilter::Clock &testClock()
{
    static DismissFilter::Clock current;
    return current;
}

std::uint32_t now()
{
    return testClock() ? testClock()() : steadyMilliseconds();
}

} // namespace

DismissFilter::DismissFilter(QWidget *box, Kind kind)
    : QObject(box)
    , m_box(box)
    , m_kind(kind)
{
    box->installEventFilter(this);
}

void DismissFilter::setClock(Clock clock)
{
    testClock() = std::move(clock);
}

bool DismissFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box) {
        if (event->type() == QEvent::Show && !m_guard) {
            m_guard.emplace(now(), static_cast<std::uint32_t>(
                                       QGuiApplication::styleHints()->mouseDoubleClickInterval()));
            if (QWindow *window = m_box->windowHandle())
                window->installEventFilter(this);
        }
        return false;
    }
    if (!m_guard)
        return false;
    DismissGuard::Input input{0, DismissGuard::Phase::Down, 0, true};
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto *key = static_cast<const QKeyEvent *>(event);
        input.id = key->key();
        // X11 and Wayland send a repeat as a release and a press, both marked.
        input.phase = key->isAutoRepeat()                   ? DismissGuard::Phase::Repeat
                      : event->type() == QEvent::KeyRelease ? DismissGuard::Phase::Up
                                                            : DismissGuard::Phase::Down;
        input.stamp = key->timestamp();
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        // Negative: a button is never taken for a key.
        input.id = -static_cast<int>(static_cast<const QMouseEvent *>(event)->button());
        input.phase = event->type() == QEvent::MouseButtonRelease ? DismissGuard::Phase::Up
                                                                  : DismissGuard::Phase::Down;
        break;
    default:
        return false;
    }
    input.milliseconds = now();
    input.dismisses = dismisses(event);
    return !m_guard->takes(input);
}

bool DismissFilter::dismisses(QEvent *event) const
{
    if (m_kind == Kind::Message)
        return true;
    // The prompt: Enter and Escape wherever the focus is, Space on a button, a click on one.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const int key = static_cast<const QKeyEvent *>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape ||
               (key == Qt::Key_Space && qobject_cast<QAbstractButton *>(m_box->focusWidget()));
    }
    const QPoint at =
        m_box->mapFromGlobal(static_cast<const QMouseEvent *>(event)->globalPosition().toPoint());
    return qobject_cast<QAbstractButton *>(m_box->childAt(at)) != nullptr;
}
