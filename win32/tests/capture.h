// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WIN32_TESTS_CAPTURE_H
#define WIN32_TESTS_CAPTURE_H

#include <windows.h>

#include <vector>

// An off-screen picture as large as a window's client area, for a window to paint itself into
// as the screen would show it, or for a test to draw into.
class Capture
{
public:
    explicit Capture(HWND window);
    ~Capture();
    Capture(const Capture &) = delete;
    Capture &operator=(const Capture &) = delete;

    // Asks the window to paint its client area here (WM_PRINTCLIENT with those PRF_ flags).
    void print(UINT flags);

    HDC dc() const { return m_dc; }
    // The client area it was made for, at the origin.
    RECT rect() const { return {0, 0, m_width, m_height}; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    COLORREF pixel(int x, int y) const;
    // Every pixel, row by row from the top left.
    std::vector<COLORREF> pixels() const;

private:
    HWND m_window;
    int m_width;
    int m_height;
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_previous;
};

#endif
