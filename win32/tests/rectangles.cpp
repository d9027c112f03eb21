// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rectangles.h"

// Measures windows in screen coordinates, converts a child's place to its parent's client area,
// and compares and prints the results.
RECT screenRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

RECT placeInClient(HWND parent, HWND child)
{
    RECT rect = screenRect(child);
    // A RECT is laid out as two POINTs, so a count of 2 converts both corners in one call.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT *>(&rect), 2);
    return rect;
}

bool inside(const RECT &inner, const RECT &outer)
{
    // Shared edges count as inside, so equal rectangles pass.
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::string describe(const RECT &rect)
{
    // Appended piece by piece: g++ 12 warns wrongly of overlap on "(" + std::string.
    std::string text = "(";
    text += std::to_string(rect.left) + "," + std::to_string(rect.top);
    text += ")-(";
    text += std::to_string(rect.right) + "," + std::to_string(rect.bottom) + ")";
    return text;
}
