// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QUIZ_LINEBALANCE_H
#define QUIZ_LINEBALANCE_H

#include <functional>

// The width to wrap the quiz's message at: the narrowest from narrowest to widest that takes no
// more lines than widest does. The lines then come out about equally long, and the score at the
// message's end is never left on a line of its own. heightAt(width) is how tall the text stands
// wrapped at that width, as the window lays it out; it grows as the width shrinks.
int balancedWidth(int narrowest, int widest, const std::function<int(int)> &heightAt);

#endif
