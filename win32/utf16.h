// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WIN32_UTF16_H
#define WIN32_UTF16_H

#include <windows.h>

#include <string>

// The engine's texts are UTF-8; Windows' own are UTF-16.
std::wstring toUtf16(const std::string &utf8);
std::string toUtf8(const std::wstring &utf16);

// A window's text: a control's caption, a dialog's title, an edit field's contents.
std::wstring windowText(HWND window);

#endif
