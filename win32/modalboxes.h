// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WIN32_MODALBOXES_H
#define WIN32_MODALBOXES_H

#include <windows.h>

#include <optional>
#include <string>

class NameDialog;

// The boxes the quiz window opens over itself, and which of them owns the next: the prompt is
// owned by the window; a message box by the prompt while the prompt is open (when the countdown
// runs out under it), else by the window.
class ModalBoxes
{
public:
    explicit ModalBoxes(HINSTANCE instance);

    // Each runs its box until it is closed.
    void showMessage(HWND window, const std::wstring &text, const std::wstring &title);
    // The typed text on OK, empty on Cancel; nothing where Windows could not make the prompt.
    std::optional<std::wstring> askText(HWND window, const std::wstring &prompt,
                                        const std::wstring &title);
    // Closes the prompt, if it is open, as Cancel would.
    void rejectPrompt();

private:
    HWND topEnabledWindow(HWND window) const;

    HINSTANCE m_instance;
    NameDialog *m_prompt = nullptr; // while it runs
};

#endif
