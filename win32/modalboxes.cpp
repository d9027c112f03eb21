// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modalboxes.h"

#include "messagedialog.h"
#include "namedialog.h"

ModalBoxes::ModalBoxes(HINSTANCE instance)
    : m_instance(instance)
{}

void ModalBoxes::showMessage(HWND window, const std::wstring &text, const std::wstring &title)
{
    MessageDialog(text, title).exec(m_instance, topEnabledWindow(window));
}

std::optional<std::wstring> ModalBoxes::askText(HWND window, const std::wstring &prompt,
                                                const std::wstring &title)
{
    NameDialog dialog(prompt, title);
    m_prompt = &dialog;
    std::optional<std::wstring> text = dialog.exec(m_instance, window);
    m_prompt = nullptr;
    return text;
}

void ModalBoxes::rejectPrompt()
{
    if (m_prompt)
        m_prompt->reject();
}

HWND ModalBoxes::topEnabledWindow(HWND window) const
{
    // A box owned by the main window would enable it again when it closes, under an open
    // prompt; owned by the prompt, it leaves the window as the prompt keeps it.
    return m_prompt && m_prompt->handle() ? m_prompt->handle() : window;
}
