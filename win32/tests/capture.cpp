// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "capture.h"

#include <cstddef>
#include <cstdint>

namespace {

// GetClientRect puts the origin at zero, so right and bottom are the width and height; if it
// fails, the zeroed rectangle stays empty.
RECT clientOf(HWND window)
{
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
}

} // namespace

Capture::Capture(HWND window)
    : m_window(window)
    , m_width(clientOf(window).right)
    , m_height(clientOf(window).bottom)
{
    const HDC screen = GetDC(nullptr);
    m_dc = CreateCompatibleDC(screen);
    // Made from the screen's DC: a new memory DC holds a monochrome bitmap, and one compatible
    // with it would lose the colours.
    m_bitmap = CreateCompatibleBitmap(screen, m_width, m_height);
    ReleaseDC(nullptr, screen);
    m_previous = SelectObject(m_dc, m_bitmap);
}

Capture::~Capture()
{
    // The bitmap must leave the DC first, since GDI does not delete a selected one.
    SelectObject(m_dc, m_previous);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
}

void Capture::print(UINT flags)
{
    // Sent, not posted, so the painting is done on return.
    SendMessageW(m_window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(m_dc), flags);
}

COLORREF Capture::pixel(int x, int y) const
{
    return GetPixel(m_dc, x, y);
}

std::vector<COLORREF> Capture::pixels() const
{
    // Read at once as 32-bit rows from the top, whatever the screen's depth.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = m_width;
    // A negative height orders the rows from the top.
    info.bmiHeader.biHeight = -m_height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> bits(static_cast<std::size_t>(m_width) * m_height);
    SelectObject(m_dc, m_previous); // GetDIBits wants the bitmap out of any DC
    GetDIBits(m_dc, m_bitmap, 0, static_cast<UINT>(m_height), bits.data(), &info, DIB_RGB_COLORS);
    SelectObject(m_dc, m_bitmap);
    std::vector<COLORREF> all(bits.size());
    // A DIB pixel is 0x00RRGGBB but a COLORREF is 0x00BBGGRR: 0x00FF8000 becomes 0x000080FF.
    for (std::size_t i = 0; i < bits.size(); ++i)
        all[i] = RGB((bits[i] >> 16) & 0xFF, (bits[i] >> 8) & 0xFF, bits[i] & 0xFF);
    return all;
}
