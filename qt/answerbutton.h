// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QT_ANSWERBUTTON_H
#define QT_ANSWERBUTTON_H

#include "focusring.h"

#include <QColor>
#include <QPushButton>
#include <QString>

class ClickSeries;

// A push button for one answer. Its caption is shown exactly as given (an ampersand is a
// character, not a mnemonic), and its back colour can change while the mouse is over it; the
// style's own hover highlight is never drawn. With a click series, a mouse press that continues
// the series (the second press of a double click) neither presses nor clicks the button.
class AnswerButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QColor forecolor READ foreColor WRITE setForeColor)
    Q_PROPERTY(QColor backcolor READ backColor WRITE setBackColor)
    Q_PROPERTY(QColor backcoloronmouse READ backColorOnMouse WRITE setBackColorOnMouse)

public:
    explicit AnswerButton(QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    QColor foreColor() const { return m_foreColor; }
    void setForeColor(const QColor &color);
    QColor backColor() const { return m_backColor; }
    void setBackColor(const QColor &color);
    QColor backColorOnMouse() const { return m_backColorOnMouse; }
    void setBackColorOnMouse(const QColor &color);

    // Shared by the buttons that answer the same question; null: every press counts.
    void setClickSeries(ClickSeries *series);

    // Pixels of the window, as the window's scale makes them.
    void setFocusRingWidth(int width);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyColors();

    QString m_caption;
    QColor m_foreColor;
    QColor m_backColor;
    QColor m_backColorOnMouse;
    bool m_hovered = false;
    ClickSeries *m_series = nullptr;
    FocusRing m_ring;
};

#endif
