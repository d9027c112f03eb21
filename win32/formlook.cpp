// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formlook.h"

#include "focusring.h"
#include "formcontrols.h"
#include "formlayout.h"
#include "framesizing.h"
#include "painting.h"
#include "resources.h"

#include <commctrl.h>

// Answers the window messages that concern drawing and colour: the background, the owner-drawn
// answer buttons and the focus ring of the push buttons. The scale is read from the frame at each
// message, so what is drawn matches the last layout. Controls and frame are held by reference and
// must outlive this object, while the bitmap is its own. An empty result leaves the message to the
// caller.
FormLook::FormLook(HINSTANCE instance, FormControls &controls, const FrameSizing &frame,
                   int firstControlId)
    : m_controls(controls)
    , m_frame(frame)
    , m_firstControlId(firstControlId)
    , m_backdrop(static_cast<HBITMAP>(
          LoadImageW(instance, MAKEINTRESOURCEW(IDB_BACKDROP), IMAGE_BITMAP, 0, 0, 0)))
{}

FormLook::~FormLook()
{
    DeleteObject(m_backdrop);
}

bool FormLook::isPushButton(UINT_PTR id) const
{
    // With a first identifier of 1001 these are 1007 and 1008, from table places 6 and 7.
    const auto first = static_cast<UINT_PTR>(m_firstControlId);
    return id == first + FormControls::startIndex || id == first + FormControls::stopIndex;
}

std::optional<LRESULT> FormLook::onMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const formLayout::Scale scale = m_frame.scale();
    switch (message) {
    case WM_SYSCOLORCHANGE:
        // The desktop's colours changed: the background follows, and the bar with it.
        m_controls.followSystemColors(wParam, lParam);
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(window, &client);
        const formLayout::Rect form = formLayout::formPlace(scale, {client.right, client.bottom});
        paintBackground(window, reinterpret_cast<HDC>(wParam), m_backdrop, scale,
                        {form.left, form.top});
        // Nonzero tells Windows the background is done; zero would leave the window marked for
        // erasing.
        return 1;
    }
    case WM_NOTIFY: {
        const auto *header = reinterpret_cast<const NMHDR *>(lParam);
        // The cast to the larger NMCUSTOMDRAW waits for this test, since other notifications carry
        // other structures.
        if (header->code == NM_CUSTOMDRAW && isPushButton(header->idFrom))
            return customDrawFocusRing(*reinterpret_cast<const NMCUSTOMDRAW *>(lParam),
                                       formLayout::focusRingWidth(scale));
        return DefWindowProcW(window, message, wParam, lParam);
    }
    case WM_DRAWITEM:
        drawAnswerButton(*reinterpret_cast<const DRAWITEMSTRUCT *>(lParam), m_controls.answerFont(),
                         formLayout::focusRingWidth(scale));
        return TRUE;
    default:
        return std::nullopt;
    }
}
