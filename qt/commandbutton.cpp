// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commandbutton.h"

#include <QPainter>

// Lets the style draw the button, then paints the focus ring over it.
CommandButton::CommandButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{}

void CommandButton::setFocusRingWidth(int width)
{
    m_ring.setWidth(width);
    update();
}

void CommandButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    // Made after the base call, whose own painter must have finished on this widget.
    QPainter painter(this);
    m_ring.paint(painter, *this);
}
