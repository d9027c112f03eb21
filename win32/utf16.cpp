// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "utf16.h"

#include <windows.h>

// Converts text in two passes, the first asking Windows for the length needed and the second
// filling a string of that size. The lengths are passed explicitly, so no terminating null is
// counted or written.
std::wstring toUtf16(const std::string &utf8)
{
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
    std::wstring text(
        static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)),
        L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), static_cast<int>(text.size()));
    return text;
}

std::string toUtf8(const std::wstring &utf16)
{
    // A length of zero is an error to the conversion call, so empty text is answered here.
    if (utf16.empty())
        return {};
    const int size = static_cast<int>(utf16.size());
    // Counted in bytes, which can exceed the UTF-16 units: "Ж" is one unit but two bytes.
    std::string text(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size,
                                                                  nullptr, 0, nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, text.data(), static_cast<int>(text.size()),
                        nullptr, nullptr);
    return text;
}

std::wstring windowText(HWND window)
{
    // The extra place is for the null GetWindowTextW writes; resizing to the count it returns
    // drops that, and leaves an empty string for a window without text.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}
