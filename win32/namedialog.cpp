// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "namedialog.h"

#include "utf16.h"

#include <utility>
#include <vector>

namespace {

// A dialog template in memory: DLGTEMPLATE, then each DLGITEMTEMPLATE on a DWORD boundary,
// with their strings in UTF-16.
class Template
{
public:
    Template(const std::wstring &title, short width, short height)
    {
        const DWORD style =
            DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
        add(LOWORD(style));
        add(HIWORD(style));
        add(0); // extended style
        add(0);
        m_countAt = m_words.size();
        add(0); // number of items, counted below
        add(0); // x, y
        add(0);
        add(static_cast<WORD>(width));
        add(static_cast<WORD>(height));
        add(0); // no menu
        add(0); // the standard dialog class
        addText(title);
        add(8); // point size of the font that follows
        addText(L"MS Shell Dlg");
    }

    void item(WORD classAtom, const std::wstring &text, WORD id, DWORD style, short x, short y,
              short cx, short cy)
    {
        while (m_words.size() % 2)
            add(0);
        style |= WS_CHILD | WS_VISIBLE;
        add(LOWORD(style));
        add(HIWORD(style));
        add(0); // extended style
        add(0);
        for (short value : {x, y, cx, cy})
            add(static_cast<WORD>(value));
        add(id);
        add(0xFFFF);
        add(classAtom);
        addText(text);
        add(0); // no creation data
        ++m_words[m_countAt];
    }

    const DLGTEMPLATE *data() const
    {
        return reinterpret_cast<const DLGTEMPLATE *>(m_words.data());
    }

private:
    void add(WORD word) { m_words.push_back(word); }
    void addText(const std::wstring &text)
    {
        m_words.insert(m_words.end(), text.begin(), text.end());
        add(0);
    }

    std::vector<WORD> m_words;
    std::size_t m_countAt = 0;
};

constexpr WORD buttonClass = 0x0080;
constexpr WORD editClass = 0x0081;
constexpr WORD staticClass = 0x0082;

} // namespace

NameDialog::NameDialog(std::wstring prompt, std::wstring title)
    : m_prompt(std::move(prompt))
    , m_title(std::move(title))
{}

std::wstring NameDialog::exec(HINSTANCE instance, HWND owner)
{
    Template dialog(m_title, 200, 66);
    dialog.item(staticClass, m_prompt, labelId, SS_LEFT | SS_NOPREFIX, 7, 7, 186, 10);
    dialog.item(editClass, L"", fieldId, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 20, 186, 14);
    dialog.item(buttonClass, L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 89, 44, 50, 14);
    dialog.item(buttonClass, L"Отмена", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 143, 44, 50, 14);
    m_text.clear();
    const INT_PTR result = DialogBoxIndirectParamW(instance, dialog.data(), owner, dialogProc,
                                                   reinterpret_cast<LPARAM>(this));
    m_handle = nullptr;
    return result == IDOK ? m_text : std::wstring();
}

void NameDialog::reject()
{
    if (m_handle)
        EndDialog(m_handle, IDCANCEL);
}

INT_PTR CALLBACK NameDialog::dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto *self = reinterpret_cast<NameDialog *>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        self = reinterpret_cast<NameDialog *>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        self->m_handle = dialog;
        SendDlgItemMessageW(dialog, fieldId, EM_LIMITTEXT, 0, 0); // as long as memory allows
        return TRUE; // focus to the field, the first control that takes it
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK && self) {
            self->m_text = windowText(GetDlgItem(dialog, fieldId));
            EndDialog(dialog, IDOK);
            return TRUE;
        }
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
