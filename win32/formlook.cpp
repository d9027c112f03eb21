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

#include <cstdlib>

namespace {

// A bitmap resource as the image holds it: a packed DIB, header then pixels, which stays
// where it is for as long as the program runs. Null if the resource is missing or is no
// uncompressed 32-bit DIB.
const BITMAPINFO *bitmapResource(HINSTANCE instance, int id)
{
    const HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(id), RT_BITMAP);
    const HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    const auto *info = loaded ? static_cast<const BITMAPINFO *>(LockResource(loaded)) : nullptr;
    const DWORD size = found ? SizeofResource(instance, found) : 0;
    // The size is tested first, so the header fields below are read only from a resource long
    // enough to hold them.
    if (!info || size < sizeof(BITMAPINFOHEADER))
        return nullptr;
    const BITMAPINFOHEADER &header = info->bmiHeader;
    // The height of a top-down DIB is negative, hence the absolute values. At 4 bytes a pixel rows
    // need no padding: 100 by 50 pixels take 20000 bytes.
    const auto pixels = static_cast<unsigned long long>(std::abs(header.biWidth)) *
                        static_cast<unsigned long long>(std::abs(header.biHeight)) * 4;
    // The header size is compared before it is subtracted: both are unsigned, and a larger header
    // would wrap the difference round to a huge number.
    if (header.biBitCount != 32 || header.biCompression != BI_RGB || header.biSize > size ||
        pixels > size - header.biSize)
        return nullptr;
    return info;
}

} // namespace

FormLook::FormLook(HINSTANCE instance, FormControls &controls, const FrameSizing &frame,
                   int firstControlId)
    : m_controls(controls)
    , m_frame(frame)
    , m_firstControlId(firstControlId)
    , m_backdrop(bitmapResource(instance, IDB_BACKDROP))
{}

bool FormLook::isPushButton(UINT_PTR id) const
{
    // With a first identifier of 1001 and places 6 and 7, these are 1007 and 1008.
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
        // Erasing is asked for too, which brings WM_ERASEBKGND and so the background in the new
        // colours.
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(window, &client);
        // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
        const formLayout::Rect form = formLayout::formPlace(scale, {client.right, client.bottom});
        paintBackground(window, reinterpret_cast<HDC>(wParam), m_backdrop, scale,
                        {form.left, form.top});
        // Nonzero tells Windows that the background is already erased.
        return 1;
    }
    case WM_NOTIFY: {
        const auto *header = reinterpret_cast<const NMHDR *>(lParam);
        // The code is checked before the cast below: only a custom draw notification carries an
        // NMCUSTOMDRAW.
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
        // Empty, unlike a result of 0, lets Form1 offer the message to its next handler.
        return std::nullopt;
    }
}
