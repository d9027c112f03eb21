// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "answertexts.h"

#include "formlayout.h"

// Builds strings for the answers: a place such as "2 из 4", and a caption in which "R&D" becomes
// "R&&D". Neither checks its input.
std::string answerPlace(int n)
{
    return std::to_string(n) + " из " + std::to_string(formLayout::answerCount);
}

std::string literalCaption(std::string_view caption)
{
    std::string shown;
    shown.reserve(caption.size());
    for (const char c : caption) {
        shown += c;
        if (c == '&')
            shown += '&';
    }
    return shown;
}
