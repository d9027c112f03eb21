// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QT_COMMANDBUTTON_H
#define QT_COMMANDBUTTON_H

#include "focusring.h"

#include <QPushButton>

// Start or stop: a push button as the style draws it, with the window's focus ring.
class CommandButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CommandButton(const QString &text, QWidget *parent = nullptr);

    void setFocusRingWidth(int width);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FocusRing m_ring;
};

#endif
