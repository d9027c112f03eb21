// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "focusring.h"

#include <QPainter>
#include <QPalette>
#include <QWidget>

// Draws the focus ring as four filled bars, in the button's own text colour, and leaves the
// painter's state as it found it.
void FocusRing::paint(QPainter &painter, const QWidget &button) const
{
    if (!button.hasFocus())
        return;
    // Inside the style's own frame, whose outer pixels are dark already, on the face.
    const int inset = (m_width * 2 + 2) / 3;
    // At the default width of 3 the inset is (6 + 2) / 3 = 2, so the ring covers the pixels 2, 3
    // and 4 from each edge.
    const QRect outer = button.rect().adjusted(inset, inset, -inset, -inset);
    const QRect inner = outer.adjusted(m_width, m_width, -m_width, -m_width);
    if (inner.isEmpty())
        return;
    const QColor color = button.palette().color(QPalette::ButtonText);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(outer.topLeft(), QSize(outer.width(), m_width)), color);
    // QRect::bottom() is the last row inside the rectangle, so the bar starts one below it.
    painter.fillRect(QRect(QPoint(outer.left(), inner.bottom() + 1), QSize(outer.width(), m_width)),
                     color);
    // The side bars span only the inner height: the top and bottom bars have the corners.
    painter.fillRect(QRect(QPoint(outer.left(), inner.top()), QSize(m_width, inner.height())),
                     color);
    painter.fillRect(QRect(QPoint(inner.right() + 1, inner.top()), QSize(m_width, inner.height())),
                     color);
    painter.restore();
}
