// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "answerbutton.h"

#include "answertexts.h"
#include "clickseries.h"

#include <QEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPalette>
#include <QStyleHints>
#include <QStyleOptionButton>
#include <QStylePainter>

AnswerButton::AnswerButton(QWidget *parent)
    : QPushButton(parent)
{
    setAutoDefault(false);
}

void AnswerButton::setCaption(const QString &caption)
{
    m_caption = caption;
    // Literal: the ampersands shown as typed and no shortcut; the accessible name still reads
    // the caption as given.
    setText(QString::fromStdString(literalCaption(caption.toStdString())));
}

void AnswerButton::setForeColor(const QColor &color)
{
    m_foreColor = color;
    applyColors();
}

void AnswerButton::setBackColor(const QColor &color)
{
    m_backColor = color;
    applyColors();
}

void AnswerButton::setBackColorOnMouse(const QColor &color)
{
    m_backColorOnMouse = color;
    applyColors();
}

void AnswerButton::setClickSeries(ClickSeries *series)
{
    m_series = series;
}

void AnswerButton::setFocusRingWidth(int width)
{
    m_ring.setWidth(width);
    update();
}

void AnswerButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    applyColors();
    QPushButton::enterEvent(event);
}

void AnswerButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    applyColors();
    QPushButton::leaveEvent(event);
}

void AnswerButton::mousePressEvent(QMouseEvent *event)
{
    // The second press of a double click comes here too, from QWidget::mouseDoubleClickEvent.
    if (m_series && event->button() == Qt::LeftButton) {
        const QStyleHints *hints = QGuiApplication::styleHints();
        const QPoint at = event->globalPosition().toPoint();
        const ClickSeries::Press press{static_cast<std::uint32_t>(event->timestamp()), at.x(),
                                       at.y()};
        const int distance = hints->mouseDoubleClickDistance();
        const ClickSeries::Limits limits{
            static_cast<std::uint32_t>(hints->mouseDoubleClickInterval()), distance, distance};
        // Taken here, the press never reaches the button: it is not drawn pressed, and its
        // release clicks nothing.
        if (!m_series->press(press, limits)) {
            event->accept();
            return;
        }
    }
    QPushButton::mousePressEvent(event);
}

void AnswerButton::paintEvent(QPaintEvent *)
{
    // As QPushButton paints, without the style's hover state: the button looks the same under
    // the mouse as away from it, whatever the style; its colours say what the mouse changes.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.state &= ~QStyle::State_MouseOver;
    painter.drawControl(QStyle::CE_PushButton, option);
    m_ring.paint(painter, *this);
}

void AnswerButton::applyColors()
{
    QPalette pal = palette();
    const QColor &back = m_hovered ? m_backColorOnMouse : m_backColor;
    if (back.isValid())
        pal.setColor(QPalette::Button, back);
    if (m_foreColor.isValid())
        pal.setColor(QPalette::ButtonText, m_foreColor);
    setPalette(pal);
}
