// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WIN32_DIALOGTEMPLATE_H
#define WIN32_DIALOGTEMPLATE_H

#include <windows.h>

#include <string>
#include <vector>

// A dialog template in memory: DLGTEMPLATE, then each DLGITEMTEMPLATE on a DWORD boundary,
// with their strings in UTF-16. The program's boxes are built from these (Windows has no stock
// prompt, and its message box can grow past the screen).
class DialogTemplate
{
public:
    // The predefined classes of a dialog's controls.
    static constexpr WORD buttonClass = 0x0080;
    static constexpr WORD editClass = 0x0081;
    static constexpr WORD staticClass = 0x0082;

    // A modal frame with a title, centred, in the dialogs' font; size in dialog units.
    DialogTemplate(const std::wstring &title, short width, short height);

    void item(WORD classAtom, const std::wstring &text, WORD id, DWORD style, short x, short y,
              short cx, short cy);

    const DLGTEMPLATE *data() const
    {
        return reinterpret_cast<const DLGTEMPLATE *>(m_words.data());
    }

private:
    void add(WORD word) { m_words.push_back(word); }
    void addText(const std::wstring &text);

    std::vector<WORD> m_words;
    std::size_t m_countAt = 0;
};

#endif
