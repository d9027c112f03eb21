// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QUIZ_ANSWERTEXTS_H
#define QUIZ_ANSWERTEXTS_H

#include <string>
#include <string_view>

// Answer n's place among the answers, "1 из 4" to "4 из 4": what a screen reader says after
// the caption, since the buttons' order on screen is not their numbers' order.
std::string answerPlace(int n);

// A caption as typed, for controls that read '&' as the mark of a keyboard shortcut: each one
// doubled, so that it shows as itself and the answer gets no shortcut.
std::string literalCaption(std::string_view caption);

#endif
