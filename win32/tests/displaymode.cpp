// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "displaymode.h"

DisplayMode::DisplayMode(int width, int height)
{
    DEVMODEW mode{};
    mode.dmSize = sizeof(mode);
    mode.dmPelsWidth = static_cast<DWORD>(width);
    mode.dmPelsHeight = static_cast<DWORD>(height);
    // Only the fields flagged here are asked for; depth and refresh rate are left out.
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    // CDS_FULLSCREEN makes the change temporary, so the registry keeps the user's mode.
    m_changed = ChangeDisplaySettingsExW(nullptr, &mode, nullptr, CDS_FULLSCREEN, nullptr) ==
                DISP_CHANGE_SUCCESSFUL;
}

DisplayMode::~DisplayMode()
{
    // A null mode with no flags returns to the registry's settings, even if the change failed.
    ChangeDisplaySettingsExW(nullptr, nullptr, nullptr, 0, nullptr);
}

UINT DisplayMode::dpi()
{
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return static_cast<UINT>(dpi);
}
