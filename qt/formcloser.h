// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QT_FORMCLOSER_H
#define QT_FORMCLOSER_H

class QWidget;

// Closes the quiz window when the controller asks, also from inside a box's nested loop.
class FormCloser
{
public:
    explicit FormCloser(QWidget *form);

    void close();

private:
    QWidget *m_form;
};

#endif
