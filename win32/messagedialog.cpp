// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "messagedialog.h"

#include "dialogtemplate.h"
#include "linebalance.h"

#include <algorithm>
#include <utility>

namespace {

// How the static control draws its text (SS_LEFT, SS_NOPREFIX, SS_EDITCONTROL), to measure it
// the same way.
constexpr UINT textFormat = DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_EDITCONTROL;

RECT workAreaOf(HWND window)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

} // namespace

MessageDialog::MessageDialog(std::wstring text, std::wstring title)
    : m_text(std::move(text))
    , m_title(std::move(title))
{}

void MessageDialog::exec(HINSTANCE instance, HWND owner)
{
    // Sizes here are replaced as the box opens, once its font is known.
    DialogTemplate dialog(m_title, 200, 60);
    dialog.item(DialogTemplate::staticClass, m_text, textId, SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL,
                7, 7, 186, 20);
    dialog.item(DialogTemplate::buttonClass, L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 143, 40,
                50, 14);
    const INT_PTR result = DialogBoxIndirectParamW(instance, dialog.data(), owner, dialogProc,
                                                   reinterpret_cast<LPARAM>(this));
    m_guard.reset();
    // A score or a time-out lost without a word would end the quiz unexplained.
    if (result != IDOK)
        MessageBoxW(owner, m_text.c_str(), m_title.c_str(), MB_OK);
}

void MessageDialog::layOut(HWND dialog) const
{
    const HWND text = GetDlgItem(dialog, textId);
    const HWND ok = GetDlgItem(dialog, IDOK);
    // The dialog's own units: margins of 7, a button of 50 by 14.
    RECT units{7, 7, 50, 14};
    MapDialogRect(dialog, &units);
    const int margin = units.left;
    const int buttonWidth = units.right;
    const int buttonHeight = units.bottom;

    const DWORD style = static_cast<DWORD>(GetWindowLongW(dialog, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongW(dialog, GWL_EXSTYLE));
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const int frameWidth = frame.right - frame.left;
    const int frameHeight = frame.bottom - frame.top;

    // Lines at most two thirds of the work area wide, as a message box's are.
    const RECT work =
        workAreaOf(GetWindow(dialog, GW_OWNER) ? GetWindow(dialog, GW_OWNER) : dialog);
    const int workWidth = work.right - work.left;
    const int workHeight = work.bottom - work.top;
    const int widest = std::max(buttonWidth, workWidth * 2 / 3 - frameWidth - 2 * margin);

    const HDC dc = GetDC(text);
    const HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0)));
    const auto measure = [&](int width) {
        RECT needed{0, 0, width, 0};
        DrawTextW(dc, m_text.c_str(), -1, &needed, textFormat | DT_CALCRECT);
        return needed;
    };
    // Lines balanced, so that the score is not left alone on the last.
    const RECT needed = measure(
        balancedWidth(buttonWidth, widest, [&](int width) { return measure(width).bottom; }));
    SelectObject(dc, previous);
    ReleaseDC(text, dc);
    const int textWidth = std::min<int>(needed.right, widest);
    const int textHeight =
        std::min<int>(needed.bottom, workHeight - frameHeight - 3 * margin - buttonHeight);

    const int clientWidth = std::max(textWidth, buttonWidth) + 2 * margin;
    const int clientHeight = margin + textHeight + margin + buttonHeight + margin;
    MoveWindow(text, margin, margin, textWidth, textHeight, FALSE);
    MoveWindow(ok, clientWidth - margin - buttonWidth, clientHeight - margin - buttonHeight,
               buttonWidth, buttonHeight, FALSE);

    // Centred on the owner, or on the work area, and never past its edges.
    const int width = clientWidth + frameWidth;
    const int height = clientHeight + frameHeight;
    RECT around = work;
    if (const HWND owner = GetWindow(dialog, GW_OWNER); owner && IsWindowVisible(owner))
        GetWindowRect(owner, &around);
    int left = (around.left + around.right - width) / 2;
    int top = (around.top + around.bottom - height) / 2;
    left = std::max<int>(work.left, std::min<int>(left, work.right - width));
    top = std::max<int>(work.top, std::min<int>(top, work.bottom - height));
    SetWindowPos(dialog, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK MessageDialog::dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        auto *self = reinterpret_cast<MessageDialog *>(lParam);
        self->layOut(dialog);
        // A press meant for what came before the box does not close it unread.
        self->m_guard.emplace(dialog, DismissHook::Kind::Message);
        return TRUE; // the focus to OK, the only control that takes it
    }
    case WM_COMMAND:
        // Escape and the close button end it as OK does: it asks nothing.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        break;
    default:
        break;
    }
    return FALSE;
}
