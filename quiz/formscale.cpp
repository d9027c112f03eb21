// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formscale.h"

#include <algorithm>

namespace formLayout {

// Turns the fixed layout into pixel sizes and places for a given window. fillScale takes the
// tighter of the two axes, fitScale falls back on it when the density's own size overflows the
// work area, and formPlace centres the form, which gives controlPlace its offset.
Size formSize(Scale scale)
{
    return {scale.of(clientWidth), scale.of(clientHeight)};
}

Scale fillScale(Size client)
{
    // Negative room counts as none; the resulting zero scale is raised to minimumScale by
    // fitScale, but not for other callers.
    const Scale across{std::max(client.width, 0), clientWidth};
    const Scale down{std::max(client.height, 0), clientHeight};
    // A client of 1726 by 588 gives 2 across and 1 down, so 1 is used.
    return down < across ? down : across;
}

Scale fitScale(int dpi, Size workArea, Size frame)
{
    const Scale density = densityScale(dpi);
    const Size natural = formSize(density);
    if (natural.width + frame.width <= workArea.width &&
        natural.height + frame.height <= workArea.height)
        return density;
    const Scale fitting = fillScale({workArea.width - frame.width, workArea.height - frame.height});
    return fitting < minimumScale ? minimumScale : fitting;
}

Rect formPlace(Scale scale, Size client)
{
    const Size form = formSize(scale);
    // A form larger than the client starts at 0, so its overflow is on the right and bottom.
    return {std::max(0, (client.width - form.width) / 2),
            std::max(0, (client.height - form.height) / 2), form.width, form.height};
}

Rect controlPlace(const Control &control, Scale scale, Size client)
{
    const Rect form = formPlace(scale, client);
    return {form.left + scale.of(control.left), form.top + scale.of(control.top),
            scale.of(control.width), scale.of(control.height)};
}

int focusRingWidth(Scale scale)
{
    // Rounded up: the ring must not fall short of the 2-pixel line's area.
    const long long wanted = 3LL * scale.numerator;
    // At 120 dpi, 360 / 96 is 3.75 and gives 4.
    return static_cast<int>(std::max(1LL, (wanted + scale.denominator - 1) / scale.denominator));
}

} // namespace formLayout
