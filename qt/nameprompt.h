// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QT_NAMEPROMPT_H
#define QT_NAMEPROMPT_H

#include <QInputDialog>

#include <string>

// The box that asks for the participant's name, modal over the quiz window.
class NamePrompt
{
public:
    NamePrompt(const std::string &prompt, const std::string &title, QWidget *parent);

    // Shows the box until it is answered: the name typed, or none when it was dismissed.
    std::string ask();

private:
    QInputDialog m_dialog;
};

#endif
