# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-builds the 32-bit Windows program on Debian (g++-mingw-w64-i686-posix); it runs on 32-bit
# and 64-bit Windows alike.
set(SMEKALON_MINGW_TARGET i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
