// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QT_QUESTIONANNOUNCER_H
#define QT_QUESTIONANNOUNCER_H

class FormControls;
class QWidget;

// Tells a screen reader of each new question once (nothing is sent while none listens).
class QuestionAnnouncer
{
public:
    QuestionAnnouncer(QWidget *form, const FormControls &controls);

    // A message box has just given the focus back to the window.
    void boxClosed() { m_boxClosed = true; }
    // The question's label has its new text.
    void questionShown();

private:
    QWidget *m_form;
    const FormControls &m_controls;
    bool m_boxClosed = false;
};

#endif
