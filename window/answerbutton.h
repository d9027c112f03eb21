// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef ANSWERBUTTON_H
#define ANSWERBUTTON_H

#include <QColor>
#include <QPushButton>
#include <QString>

// A push button for one answer. Its caption is shown exactly as given (an ampersand is a
// character, not a mnemonic), and its back colour can change while the mouse is over it.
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

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void applyColors();

    QString m_caption;
    QColor m_foreColor;
    QColor m_backColor;
    QColor m_backColorOnMouse;
    bool m_hovered = false;
};

#endif
