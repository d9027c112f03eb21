// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "painting.h"

#include "barshade.h"
#include "dpi.h"
#include "focusring.h"
#include "formlayout.h"
#include "utf16.h"

#include <cmath>
#include <string>

// Makes the quiz's font and bar colour, and paints its background and answer buttons with GDI.
// System colours are read at each call, so a changed theme shows at the next paint. The caller
// owns the font that quizFont returns and deletes it; the painting functions select the old bitmap
// or font back before they return.
HFONT quizFont(double points, formLayout::Scale scale)
{
    // 12 points at scale 3/2 give 12 * 96 * 3 / 72 / 2 = 24 pixels. Passed negative below, the
    // size means the height of the characters, not of the whole cell.
    const double pixels =
        points * USER_DEFAULT_SCREEN_DPI * scale.numerator / 72.0 / scale.denominator;
    return CreateFontW(-static_cast<int>(std::lround(pixels)), 0, 0, 0, FW_BOLD, FALSE, FALSE,
                       FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                       toUtf16(formLayout::fontFamily).c_str());
}

COLORREF barColor()
{
    const COLORREF background = GetSysColor(COLOR_ACTIVECAPTION);
    const Rgb fill =
        barShade({GetRValue(background), GetGValue(background), GetBValue(background)});
    return RGB(fill.red, fill.green, fill.blue);
}

void paintBackground(HWND window, HDC dc, const BITMAPINFO *picture, formLayout::Scale scale,
                     POINT form)
{
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_ACTIVECAPTION));
    if (!picture)
        return;
    // 32 bits a pixel: no colour table between the header and the pixels.
    const auto *pixels = reinterpret_cast<const BYTE *>(picture) + picture->bmiHeader.biSize;
    const int width = scale.of(formLayout::pictureWidth);
    const int height = scale.of(formLayout::pictureHeight);
    const bool stretched = !(scale == formLayout::Scale{1, 1});
    if (stretched) {
        SetStretchBltMode(dc, HALFTONE);
        SetBrushOrgEx(dc, 0, 0, nullptr);
    }
    StretchDIBits(dc, form.x, form.y, width, height, 0, 0, formLayout::pictureWidth,
                  formLayout::pictureHeight, pixels, picture, DIB_RGB_COLORS, SRCCOPY);
}

void drawAnswerButton(const DRAWITEMSTRUCT &item, HFONT font, int ringWidth)
{
    RECT face = item.rcItem;
    const bool pushed = item.itemState & ODS_SELECTED;
    const bool focused = item.itemState & ODS_FOCUS;
    if (focused) {
        // The dark frame of the button that Space or Enter would press.
        FrameRect(item.hDC, &face, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&face, -1, -1);
    }
    DrawFrameControl(item.hDC, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
    RECT inside = face;
    InflateRect(&inside, -2, -2);
    FillRect(item.hDC, &inside, GetSysColorBrush(COLOR_BTNFACE));

    const std::wstring caption = windowText(item.hwndItem);
    const HGDIOBJ previousFont = SelectObject(item.hDC, font);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(COLOR_BTNTEXT));
    // A copy, so that a press moves the caption by a pixel while the focus ring, drawn from
    // inside, stays where it is.
    RECT text = inside;
    if (pushed)
        OffsetRect(&text, 1, 1);
    // The caption's doubled ampersands draw as one, as on a standard button.
    DrawTextW(item.hDC, caption.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(item.hDC, previousFont);
    // Just inside the edge, on the face, where the dotted rectangle of old would be too faint.
    if (focused && !(item.itemState & ODS_NOFOCUSRECT))
        drawFocusRing(item.hDC, inside, ringWidth, GetSysColor(COLOR_BTNTEXT));
}
