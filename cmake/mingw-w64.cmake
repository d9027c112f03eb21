# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-builds the Windows program on Debian with mingw-w64 (g++-mingw-w64-x86-64-posix), or the
# 32-bit one where mingw-w64-i686.cmake sets the target first.
if(NOT SMEKALON_MINGW_TARGET)
    set(SMEKALON_MINGW_TARGET x86_64-w64-mingw32)
    set(CMAKE_SYSTEM_PROCESSOR x86_64)
endif()
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${SMEKALON_MINGW_TARGET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SMEKALON_MINGW_TARGET}-g++-posix)
set(CMAKE_RC_COMPILER ${SMEKALON_MINGW_TARGET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${SMEKALON_MINGW_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
