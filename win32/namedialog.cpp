// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "namedialog.h"

#include "dialogtemplate.h"
#include "participantname.h"
#include "utf16.h"

#include <utility>

// Shows a modal prompt with one edit field and hands back what was typed. exec builds the template
// and passes this as the creation parameter; dialogProc keeps that pointer in DWLP_USER and, on
// OK, copies the field into m_text before it ends the dialog. m_handle is set from WM_INITDIALOG
// until exec returns, so reject can end the prompt from code that runs inside its modal loop.
NameDialog::NameDialog(std::wstring prompt, std::wstring title)
    : m_prompt(std::move(prompt))
    , m_title(std::move(title))
{}

std::optional<std::wstring> NameDialog::exec(HINSTANCE instance, HWND owner)
{
    DialogTemplate dialog(m_title, 200, 66);
    dialog.item(DialogTemplate::staticClass, m_prompt, labelId, SS_LEFT | SS_NOPREFIX, 7, 7, 186,
                10);
    dialog.item(DialogTemplate::editClass, L"", fieldId, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7,
                20, 186, 14);
    dialog.item(DialogTemplate::buttonClass, L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 89, 44, 50,
                14);
    dialog.item(DialogTemplate::buttonClass, L"Отмена", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 143,
                44, 50, 14);
    m_text.clear();
    const INT_PTR result = DialogBoxIndirectParamW(instance, dialog.data(), owner, dialogProc,
                                                   reinterpret_cast<LPARAM>(this));
    m_handle = nullptr;
    m_guard.reset();
    // -1 when the dialog or one of its controls was not made, 0 for an owner that is gone.
    if (result != IDOK && result != IDCANCEL)
        return std::nullopt;
    return result == IDOK ? m_text : std::wstring();
}

void NameDialog::reject()
{
    if (m_handle)
        EndDialog(m_handle, IDCANCEL);
}

INT_PTR CALLBACK NameDialog::dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_INITDIALOG has stored it, hence the test of self before OK is handled.
    auto *self = reinterpret_cast<NameDialog *>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        self = reinterpret_cast<NameDialog *>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        self->m_handle = dialog;
        // Typed or pasted, the field takes no more than a name may have.
        SendDlgItemMessageW(dialog, fieldId, EM_LIMITTEXT, nameMaxLength, 0);
        // A quick double press on "Начнём!" does not submit an empty name.
        self->m_guard.emplace(dialog, DismissHook::Kind::Prompt);
        return TRUE; // focus to the field, the first control that takes it
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK && self) {
            self->m_text = windowText(GetDlgItem(dialog, fieldId));
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        // Escape and the close button arrive here too, as IDCANCEL.
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        break;
    default:
        break;
    }
    return FALSE;
}
