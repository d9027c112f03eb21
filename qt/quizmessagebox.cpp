// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quizmessagebox.h"

#include "dismissfilter.h"
#include "linebalance.h"
#include "wrappinglabel.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

QuizMessageBox::QuizMessageBox(const QString &text, const QString &title, QWidget *parent)
    : QDialog(parent)
    , m_label(new WrappingLabel(text, this))
    , m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal, this))
{
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // A press meant for what came before the box does not close it unread.
    new DismissFilter(this, DismissFilter::Kind::Message);
    m_buttons->button(QDialogButtonBox::Ok)->setFocus();
    fitToScreen();
}

QString QuizMessageBox::text() const
{
    return m_label->text();
}

QAbstractButton *QuizMessageBox::okButton() const
{
    return m_buttons->button(QDialogButtonBox::Ok);
}

void QuizMessageBox::showEvent(QShowEvent *event)
{
    // The screen is known for certain only now: the box opens on its parent's. Placed over
    // its parent, it may stick out of a screen narrower than the parent: moved back inside.
    fitToScreen();
    if (const QScreen *where = screen()) {
        const QRect room = where->availableGeometry();
        const QRect frame = frameGeometry();
        const int left = qBound(room.left(), frame.left(), room.right() + 1 - frame.width());
        const int top = qBound(room.top(), frame.top(), room.bottom() + 1 - frame.height());
        if (left != frame.left() || top != frame.top())
            move(pos() + QPoint(left - frame.left(), top - frame.top()));
    }
    QDialog::showEvent(event);
}

void QuizMessageBox::fitToScreen()
{
    ensurePolished();
    m_label->ensurePolished(); // the box's own font, which may not be the window's
    const QScreen *where = parentWidget() ? parentWidget()->screen() : screen();
    const QRect room = where ? where->availableGeometry() : QRect(0, 0, 800, 600);
    // As wide as the room beside the box's margins and the window manager's frame allows at
    // the most, the lines balanced so that the score is not left alone on the last.
    const QMargins margins = layout()->contentsMargins();
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) * 2 + 40;
    const int widest = room.width() - margins.left() - margins.right() - frame;
    // Wide enough, where the room allows, for the whole title beside the frame's buttons: a
    // short text would otherwise leave the window manager only room for "См…н". An untitled
    // box, the time-out message, is titled with the program's name.
    const QString shown =
        windowTitle().isEmpty() ? QGuiApplication::applicationDisplayName() : windowTitle();
    const int titled = qMin(widest, fontMetrics().horizontalAdvance(shown) * 2 + 120 -
                                        margins.left() - margins.right());
    const int width = balancedWidth(qMax(m_label->minimumSizeHint().width(), titled), widest,
                                    [this](int w) { return m_label->heightForWidth(w); });
    m_label->fitToWidth(width);
    adjustSize();
}
