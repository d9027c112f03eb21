// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "wrappinglabel.h"

#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>

namespace {

// Measures and paints plain text with one shared set of wrapping options, so that measured heights
// and drawn lines follow the same breaks. The size hints and fitToWidth go through heightForWidth,
// which takes off the margins, lays the text out in the width that remains and adds the margins
// back. Painting does not use QLabel's own text drawing, so a change to the wrapping belongs here,
// where measuring and painting both pick it up.
QTextOption wrapping(Qt::Alignment alignment)
{
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

} // namespace

WrappingLabel::WrappingLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextInteractionFlags(Qt::NoTextInteraction);
}

int WrappingLabel::naturalWidth() const
{
    QTextLayout layout(text(), font());
    layout.setTextOption(wrapping(alignment()));
    layout.beginLayout();
    qreal widest = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Far wider than ordinary text, so nothing wraps and the natural width is that of the
        // unbroken text.
        line.setLineWidth(1e6);
        widest = qMax(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    const QMargins margins = contentsMargins();
    // Rounded up with a pixel to spare, so that whole-pixel sizes do not force a wrap: text 120.3
    // wide without margins gives 122.
    return int(std::ceil(widest)) + margins.left() + margins.right() + 2 * margin() + 1;
}

void WrappingLabel::fitToWidth(int width)
{
    // Raised first, so that the height is worked out for the width really set.
    width = qMax(width, minimumSizeHint().width());
    setFixedSize(width, heightForWidth(width));
}

int WrappingLabel::textHeightForWidth(int width) const
{
    QTextLayout layout(text(), font());
    layout.setTextOption(wrapping(alignment()));
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Margins can use up the whole width and leave zero or less here.
        line.setLineWidth(qMax(1, width));
        line.setPosition(QPointF(0, height));
        // Summed as fractions and rounded up once at the end, so rounding does not build up line
        // by line.
        height += line.height();
    }
    layout.endLayout();
    return int(std::ceil(height));
}

int WrappingLabel::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const int frame = 2 * margin();
    return textHeightForWidth(width - margins.left() - margins.right() - frame) + margins.top() +
           margins.bottom() + frame;
}

QSize WrappingLabel::sizeHint() const
{
    const int width = qMin(naturalWidth(), 400);
    return {width, heightForWidth(width)};
}

QSize WrappingLabel::minimumSizeHint() const
{
    // A few characters: narrower than that, nothing reads any more.
    const int width = fontMetrics().averageCharWidth() * 8;
    return {width, heightForWidth(width)};
}

void WrappingLabel::paintEvent(QPaintEvent *)
{
    // QLabel breaks only between words; the frame is the only part of it kept.
    QPainter painter(this);
    drawFrame(&painter);
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    painter.setPen(palette().color(foregroundRole()));
    painter.setFont(font());
    painter.drawText(QRectF(room), text(), wrapping(alignment()));
}
