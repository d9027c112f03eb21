// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "nameprompt.h"

#include "dismissfilter.h"
#include "participantname.h"

#include <QLineEdit>

NamePrompt::NamePrompt(const std::string &prompt, const std::string &title, QWidget *parent)
    : m_dialog(parent)
{
    m_dialog.setWindowTitle(QString::fromStdString(title));
    m_dialog.setLabelText(QString::fromStdString(prompt));
    m_dialog.setInputMode(QInputDialog::TextInput);
    m_dialog.setTextValue(QString());
    // A quick double press on "Начнём!" does not submit an empty name.
    new DismissFilter(&m_dialog, DismissFilter::Kind::Prompt);
    // Room for the whole title where the window frame is drawn by the program itself, as on
    // Wayland, beside the frame's buttons. The dialog sizes itself to its layout, so the room
    // is given to the field.
    if (auto *field = m_dialog.findChild<QLineEdit *>()) {
        field->setMinimumWidth(
            m_dialog.fontMetrics().horizontalAdvance(m_dialog.windowTitle()) * 2 + 120);
        field->setMaxLength(nameMaxLength);
    }
}

std::string NamePrompt::ask()
{
    if (m_dialog.exec() != QDialog::Accepted)
        return {};
    return m_dialog.textValue().toStdString();
}
