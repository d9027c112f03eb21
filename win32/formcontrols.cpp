// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formcontrols.h"

#include "answertexts.h"
#include "dpi.h"
#include "painting.h"
#include "utf16.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <cmath>

FormControls::~FormControls()
{
    DeleteObject(m_answerFont);
    DeleteObject(m_labelFont);
}

bool FormControls::create(HWND parent, HINSTANCE instance, int firstId)
{
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const formLayout::Control &place = formLayout::controls[i];
        const wchar_t *windowClass = WC_BUTTONW;
        DWORD style = WS_CHILD | WS_VISIBLE;
        switch (place.kind) {
        case formLayout::Kind::ProgressBar:
            windowClass = PROGRESS_CLASSW;
            break;
        case formLayout::Kind::Label:
            // Centred and wrapped; the text as given, ampersands included.
            windowClass = WC_STATICW;
            style |= SS_CENTER | SS_NOPREFIX | SS_EDITCONTROL | WS_BORDER;
            break;
        case formLayout::Kind::AnswerButton:
            // Drawn by the window in the button face colour, so that no theme lights them up
            // under the mouse.
            style |= BS_OWNERDRAW | WS_TABSTOP;
            break;
        case formLayout::Kind::CommandButton:
            style |= BS_PUSHBUTTON | WS_TABSTOP;
            break;
        }
        // Created in tab order, which is the order Tab follows.
        const INT_PTR id = firstId + static_cast<int>(i);
        m_controls[i] = CreateWindowExW(0, windowClass, toUtf16(place.text).c_str(), style, 0, 0, 0,
                                        0, parent, reinterpret_cast<HMENU>(id), instance, nullptr);
        if (!m_controls[i])
            return false;
    }
    SendMessageW(progress(), PBM_SETRANGE32, 0, formLayout::progressMaximum);
    SendMessageW(progress(), PBM_SETPOS, 0, 0);
    // Drawn without visual styles, which would ignore the bar's colour (an empty name does not
    // switch them off everywhere; a blank one does).
    SetWindowTheme(progress(), L" ", L" ");
    SendMessageW(progress(), PBM_SETBARCOLOR, 0, static_cast<LPARAM>(barColor()));
    return true;
}

void FormControls::place(formLayout::Scale scale, formLayout::Size client)
{
    if (!m_controls[0])
        return;
    const HFONT oldAnswerFont = m_answerFont;
    const HFONT oldLabelFont = m_labelFont;
    // Made again only when the scale changes, not at every step of a drag of the frame.
    const bool newFonts = !m_answerFont || !(scale == m_fontScale);
    if (newFonts) {
        // The buttons share one size of text, the label has its own.
        m_answerFont = quizFont(formLayout::first(formLayout::Kind::AnswerButton).points, scale);
        m_labelFont = quizFont(formLayout::first(formLayout::Kind::Label).points, scale);
        m_fontScale = scale;
    }
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const formLayout::Control &place = formLayout::controls[i];
        const formLayout::Rect at = formLayout::controlPlace(place, scale, client);
        MoveWindow(m_controls[i], at.left, at.top, at.width, at.height, TRUE);
        if (newFonts && place.points > 0) {
            const HFONT font = place.kind == formLayout::Kind::Label ? m_labelFont : m_answerFont;
            SendMessageW(m_controls[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        }
    }
    if (newFonts) {
        DeleteObject(oldAnswerFont);
        DeleteObject(oldLabelFont);
    }
}

void FormControls::followSystemColors(WPARAM wParam, LPARAM lParam)
{
    // Common controls hear of it only from their top-level window.
    SendMessageW(progress(), WM_SYSCOLORCHANGE, wParam, lParam);
    SendMessageW(progress(), PBM_SETBARCOLOR, 0, static_cast<LPARAM>(barColor()));
}

void FormControls::setAnswerCaption(int n, const std::string &text)
{
    // As typed: an ampersand is a character, not a mnemonic.
    SetWindowTextW(answer(n), toUtf16(literalCaption(text)).c_str());
}

void FormControls::setProgress(float value)
{
    SendMessageW(progress(), PBM_SETPOS, static_cast<WPARAM>(std::lround(value)), 0);
}
