// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WIN32_TESTS_DISPLAYMODE_H
#define WIN32_TESTS_DISPLAYMODE_H

#include <windows.h>

// The screen at another size for the life of this object, as it was again afterwards (the sizes
// Wine's display without a screen offers).
class DisplayMode
{
public:
    DisplayMode(int width, int height);
    ~DisplayMode();
    DisplayMode(const DisplayMode &) = delete;
    DisplayMode &operator=(const DisplayMode &) = delete;

    // Whether the screen took the size.
    bool changed() const { return m_changed; }
    // The screen's density, in dots per inch.
    static UINT dpi();

private:
    bool m_changed = false;
};

#endif
