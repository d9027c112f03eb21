// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QUIZ_BARSHADE_H
#define QUIZ_BARSHADE_H

// A colour of 8-bit channels.
struct Rgb
{
    int red;
    int green;
    int blue;

    friend bool operator==(const Rgb &, const Rgb &) = default;
};

// The progress bar's fill over a background of the given colour: the background shaded away
// from itself, darker on a light one and lighter on a dark one, so that a full bar still stands
// out. (The bar's own colour is the highlight, often the title bar's, which the background is.)
Rgb barShade(Rgb background);

#endif
