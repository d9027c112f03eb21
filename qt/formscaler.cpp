// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formscaler.h"

#include "formscale.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

QMargins frameOf(const QWidget &window)
{
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

} // namespace

FormScaler::FormScaler(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
}

void FormScaler::fit()
{
    if (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    QScreen *screen = m_window->screen();
    if (!screen)
        return;
    // Qt's pixels are the 96-dpi layout's: the screen's density is Qt's own scaling.
    const QRect work = screen->availableGeometry();
    m_frame = frameOf(*m_window);
    const formLayout::Size frame{m_frame.left() + m_frame.right(),
                                 m_frame.top() + m_frame.bottom()};
    const formLayout::Scale scale = formLayout::fitScale(96, {work.width(), work.height()}, frame);
    const formLayout::Size size = formLayout::formSize(scale);
    if (m_window->size() != QSize(size.width, size.height))
        m_window->resize(size.width, size.height);
    // Where the window manager has placed it already, back inside the work area if it is not.
    if (!m_window->isVisible() || !m_window->testAttribute(Qt::WA_Mapped))
        return;
    const QRect outer(m_window->pos(), QSize(size.width + frame.width, size.height + frame.height));
    if (work.contains(outer))
        return;
    const int left = qBound(work.left(), outer.left(), work.right() + 1 - outer.width());
    const int top = qBound(work.top(), outer.top(), work.bottom() + 1 - outer.height());
    m_window->move(qMax(work.left(), left), qMax(work.top(), top));
}

bool FormScaler::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window->windowHandle() && event->type() == QEvent::Expose) {
        // Where the program draws the frame itself (Wayland), the frame comes with no move or
        // resize: the window's first resize would be the first to see it.
        frameMayBeKnown();
        return false;
    }
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        // Not when it comes back from minimized (a show from the window system): the size the
        // participant has given it stays.
        if (event->spontaneous())
            break;
        if (!m_connected && m_window->windowHandle()) {
            m_connected = true;
            m_window->windowHandle()->installEventFilter(this);
            connect(m_window->windowHandle(), &QWindow::screenChanged, this, [this](QScreen *s) {
                follow(s);
                fit();
            });
            follow(m_window->screen());
        }
        fit();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        frameMayBeKnown();
        break;
    default:
        break;
    }
    return false;
}

void FormScaler::frameMayBeKnown()
{
    // The window manager's frame is known once it has framed the window, before the participant
    // can resize it. Later changes of the frame, as in and out of maximized, leave the size the
    // participant has chosen.
    if (m_window->isVisible() && m_frame.isNull() && !frameOf(*m_window).isNull())
        fit();
}

void FormScaler::follow(QScreen *screen)
{
    if (m_screen == screen)
        return;
    if (m_screen)
        disconnect(m_screen, nullptr, this, nullptr);
    m_screen = screen;
    if (!screen)
        return;
    connect(screen, &QScreen::availableGeometryChanged, this, &FormScaler::fit);
    connect(screen, &QScreen::geometryChanged, this, &FormScaler::fit);
    connect(screen, &QScreen::logicalDotsPerInchChanged, this, &FormScaler::fit);
}
