// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QUIZ_FORMSCALE_H
#define QUIZ_FORMSCALE_H

// The form of formlayout.h at another size: one factor over its 96-dpi pixels, chosen for the
// screen the window is on or for the room its client area gives, and applied by every front end
// to every position, size, font and the picture alike, so that the arrangement stays the same.
#include "formlayout.h"

namespace formLayout {

struct Size
{
    int width;
    int height;
    friend bool operator==(const Size &, const Size &) = default;
};

struct Rect
{
    int left;
    int top;
    int width;
    int height;
    friend bool operator==(const Rect &, const Rect &) = default;
};

// A factor kept as a fraction, so that pixels come out exactly as Windows' MulDiv gives them:
// at a density's own scale (dpi over 96) the window is what it has always been.
struct Scale
{
    int numerator = 1;
    int denominator = 1;

    // Pixels of the 96-dpi layout at this scale, rounded to the nearest, halves up.
    constexpr int of(int pixels) const
    {
        const long long product = static_cast<long long>(pixels) * numerator;
        const long long half = denominator / 2;
        return static_cast<int>(product >= 0 ? (product + half) / denominator
                                             : -((-product + half) / denominator));
    }
    constexpr double factor() const { return static_cast<double>(numerator) / denominator; }

    friend constexpr bool operator<(const Scale &a, const Scale &b)
    {
        return static_cast<long long>(a.numerator) * b.denominator <
               static_cast<long long>(b.numerator) * a.denominator;
    }
    friend constexpr bool operator==(const Scale &a, const Scale &b)
    {
        return static_cast<long long>(a.numerator) * b.denominator ==
               static_cast<long long>(b.numerator) * a.denominator;
    }
};

// The scale of a screen of that many dots per inch.
constexpr Scale densityScale(int dpi)
{
    return {dpi, 96};
}

// Below this the texts no longer read; a window is not made smaller than the form at this scale.
inline constexpr Scale minimumScale{1, 2};

// The whole form's size at a scale.
Size formSize(Scale scale);

// The largest scale at which the whole form fits a client area of that size.
Scale fillScale(Size client);

// The scale of a window on a screen of that density whose work area (the screen less what
// panels and taskbars reserve) has that size, and whose frame (borders and title bar) adds
// `frame` to its client area: the density's own where the window fits at it, else the largest at
// which it fits, never below minimumScale.
Scale fitScale(int dpi, Size workArea, Size frame);

// Where the form lies at a scale in a client area of that size: centred, on whole pixels.
Rect formPlace(Scale scale, Size client);

// A control's place at a scale, in the client area of that size.
Rect controlPlace(const Control &control, Scale scale, Size client);

// The thickness of the focus ring drawn inside a control: with 3 pixels at 96 dpi a ring along
// the inside of the edge covers more than a 2-pixel line around the control would, at every
// scale.
int focusRingWidth(Scale scale);

} // namespace formLayout

#endif
