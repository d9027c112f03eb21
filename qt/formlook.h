// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QT_FORMLOOK_H
#define QT_FORMLOOK_H

#include <QPixmap>

class FormControls;
class QWidget;

// How the quiz window looks: the desktop's colours on its controls, and the background with the
// picture at the scale that fills the window, centred.
class FormLook
{
public:
    explicit FormLook(QWidget *form);

    // The desktop's colours now, on the answers and the progress bar.
    void applySystemColors(const FormControls &controls);
    // The background and the picture; inside the form's paint event.
    void paint();

private:
    const QPixmap &backdrop();

    QWidget *m_form;
    QPixmap m_backdrop;
};

#endif
