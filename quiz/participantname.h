// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QUIZ_PARTICIPANTNAME_H
#define QUIZ_PARTICIPANTNAME_H

#include <string>
#include <string_view>

// The name field takes at most this many characters: more than the longest real full names,
// few enough for the result message to fit on any screen.
inline constexpr int nameMaxLength = 100;

// The name as typed, minus what is not text. Bidirectional embedding, override and isolate
// controls go (a right-to-left override in a name would mirror the verdict after it); every
// other control character, line and paragraph separators included, becomes a space (a pasted
// line break would split the message); invalid UTF-8 becomes U+FFFD. Everything else is kept
// literally, markup included. UTF-8 in and out.
std::string cleanName(std::string_view typed);

#endif
