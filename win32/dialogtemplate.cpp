// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogtemplate.h"

DialogTemplate::DialogTemplate(const std::wstring &title, short width, short height)
{
    const DWORD style = DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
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

void DialogTemplate::item(WORD classAtom, const std::wstring &text, WORD id, DWORD style, short x,
                          short y, short cx, short cy)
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

void DialogTemplate::addText(const std::wstring &text)
{
    m_words.insert(m_words.end(), text.begin(), text.end());
    add(0);
}
