// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "participantname.h"

#include <cstddef>

namespace {

// Cleans a name in one pass over its UTF-8 bytes: cleanName decodes a code point, drops it or
// turns it into a space if a control test matches, and encodes the result. decode reports a length
// of at least one, which keeps the loop moving through malformed input.
constexpr char32_t replacement = 0xFFFD;

// The code point at text[at], and how many bytes it takes; a malformed or overlong sequence, or
// a surrogate, is one byte of U+FFFD.
char32_t decode(std::string_view text, std::size_t at, std::size_t &length)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    // Stays 1 on every failure, so decoding resumes at the very next byte: a cut-off E2 82 gives
    // two replacements.
    length = 1;
    if (lead < 0x80)
        return lead;
    // The sequence's length from its lead byte, and the least value that needs that length.
    std::size_t size = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        size = 2;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        size = 3;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        size = 4;
        least = 0x10000;
    } else {
        return replacement;
    }
    // Keeps the lead byte's payload bits: for two bytes the mask is 0x1F.
    char32_t value = lead & (0x7F >> size);
    // Must come before the loop, since byte() does not check bounds.
    if (at + size > text.size())
        return replacement;
    for (std::size_t i = 1; i < size; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return replacement;
        value = value << 6 | (byte(i) & 0x3F);
    }
    // C0 80 decodes to 0, below the least value 0x80, and is refused as overlong.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return replacement;
    length = size;
    return value;
}

// Does no range check and relies on decode for valid values. U+0416 becomes D0 96.
void encode(char32_t c, std::string &out)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isDirectionControl(char32_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool isOtherControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

} // namespace

std::string cleanName(std::string_view typed)
{
    std::string name;
    // Only a first guess: an invalid byte grows to the three bytes of U+FFFD, so the result can be
    // longer than the input.
    name.reserve(typed.size());
    for (std::size_t at = 0, length = 0; at < typed.size(); at += length) {
        const char32_t c = decode(typed, at, length);
        if (isDirectionControl(c))
            continue;
        encode(isOtherControl(c) ? U' ' : c, name);
    }
    return name;
}
