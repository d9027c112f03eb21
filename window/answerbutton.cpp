// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "answerbutton.h"

#include <QEnterEvent>
#include <QPalette>

AnswerButton::AnswerButton(QWidget *parent)
    : QPushButton(parent)
{
    setAutoDefault(false);
}

void AnswerButton::setCaption(const QString &caption)
{
    m_caption = caption;
    // Doubling the ampersands keeps them literal and leaves the button without a shortcut;
    // the accessible name still reads the caption as given.
    QString shown = caption;
    setText(shown.replace(QLatin1Char('&'), QLatin1String("&&")));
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
