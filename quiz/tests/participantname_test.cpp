// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "participantname.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Feeds typed names to cleanName and compares the results byte for byte. Control characters, tabs,
// line breaks and the line and paragraph separators become one space each, bidirectional
// embeddings, overrides and isolates vanish, and bytes that are not UTF-8 become U+FFFD.
TEST(ParticipantName, KeepsTextAndDropsWhatIsNotText)
{
    using namespace std::string_literals;
    // In the broken UTF-8 row each bad byte is replaced by itself: ED A0 80 gives three U+FFFD and
    // C0 AF two, while the letter after a lone C3 survives.
    const struct
    {
        const char *what;
        // A std::string because of the NUL row: its s suffix keeps the bytes after \0, where a
        // const char * would end.
        std::string typed;
        std::string name;
    } cases[] = {
        {"a plain name", "Иван Петров", "Иван Петров"},
        {"spaces kept as typed", "  Оля  ", "  Оля  "},
        {"markup shown as typed", "<b>Петя</b> &amp;", "<b>Петя</b> &amp;"},
        {"a right-to-left override", "Иван\u202Eвонтеп", "Иванвонтеп"},
        {"every embedding, override and isolate",
         "\u202Aa\u202Bb\u202Cc\u202Dd\u202Ee\u2066f\u2067g\u2068h\u2069", "abcdefgh"},
        {"the marks around them stay", "\u200Fa\u2029\u2065\u206A", "\u200Fa \u2065\u206A"},
        {"line breaks and a tab", "Иван\r\nПетров\tмл.", "Иван  Петров мл."},
        {"NUL, escape and DEL", "a\0b\x1B[31mc\x7F"s, "a b [31mc "},
        {"C1 controls", "a\u0085b\u009Bc\u0080", "a b c "},
        {"line and paragraph separators", "a\u2028b\u2029c", "a b c"},
        {"combining marks and emoji", "Йо\u0301жик 👩\u200D💻", "Йо\u0301жик 👩\u200D💻"},
        {"no-break space and soft hyphen", "Анна\u00A0Мария\u00ADИванова",
         "Анна\u00A0Мария\u00ADИванова"},
        {"broken UTF-8",
         "a\xFF"
         "b\xC3"
         "c\xED\xA0\x80"
         "d\xC0\xAF",
         "a\uFFFDb\uFFFDc\uFFFD\uFFFD\uFFFDd\uFFFD\uFFFD"},
        {"a sequence cut at the end", "Аня\xD0", "Аня\uFFFD"},
        {"the empty name", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cleanName(c.typed), c.name);
    }
}

} // namespace
