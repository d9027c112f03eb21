// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QT_QUIZMESSAGEBOX_H
#define QT_QUIZMESSAGEBOX_H

#include <QDialog>

class QAbstractButton;
class QDialogButtonBox;
class WrappingLabel;

// The quiz's message: a text, a title and a single OK, no icon. The text is plain (markup in a
// name shows as typed) and wraps so that the box, its text and its button stay whole on the
// screen whatever the name, where QMessageBox lets a long word run past its edge.
class QuizMessageBox : public QDialog
{
    Q_OBJECT

public:
    QuizMessageBox(const QString &text, const QString &title, QWidget *parent = nullptr);

    QString text() const;
    QAbstractButton *okButton() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fitToScreen();

    WrappingLabel *m_label;
    QDialogButtonBox *m_buttons;
};

#endif
