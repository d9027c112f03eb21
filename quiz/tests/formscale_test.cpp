// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formscale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using formLayout::Rect;
using formLayout::Scale;
using formLayout::Size;

// The desktops a school has, each with the window's frame at its density (borders and title
// bar, as a resizable window has them), and the client area the window gets there.
struct Desktop
{
    const char *what;
    int dpi;
    Size workArea;
    Size frame;
    Scale scale;
    Size client;
};

const Desktop desktops[] = {
    // A 40-px panel leaves 560 of the 600 rows: the height decides.
    {"1024x600 netbook, 100 %, panel", 96, {1024, 560}, {16, 39}, {521, 588}, {765, 521}},
    {"800x600, 100 %", 96, {800, 600}, {16, 39}, {784, 863}, {784, 534}},
    {"1366x768 laptop, 125 %, panel", 120, {1366, 728}, {20, 49}, {679, 588}, {997, 679}},
    // 1029 rows of client and 51 of frame: exactly the screen's 1080.
    {"1920x1080, 175 %", 168, {1920, 1080}, {28, 51}, {168, 96}, {1510, 1029}},
    {"1920x1080, 175 %, one row short", 168, {1920, 1079}, {28, 51}, {1028, 588}, {1509, 1028}},
    {"1920x1200, 200 %", 192, {1920, 1200}, {32, 78}, {1122, 588}, {1647, 1122}},
    {"1280x1024, 100 %", 96, {1280, 1024}, {16, 39}, {1, 1}, {863, 588}},
    {"768x1024 portrait tablet, 100 %", 96, {768, 1024}, {16, 39}, {752, 863}, {752, 512}},
    {"320x240, 100 %: no smaller than half", 96, {320, 240}, {16, 39}, {1, 2}, {432, 294}},
};

TEST(FormScale, TheWindowFitsEveryDesktopsWorkArea)
{
    for (const Desktop &d : desktops) {
        SCOPED_TRACE(d.what);
        const Scale scale = formLayout::fitScale(d.dpi, d.workArea, d.frame);
        EXPECT_EQ(scale, d.scale) << scale.numerator << '/' << scale.denominator;
        const Size client = formLayout::formSize(scale);
        EXPECT_EQ(client, d.client);
        if (formLayout::minimumScale < scale) {
            EXPECT_LE(client.width + d.frame.width, d.workArea.width);
            EXPECT_LE(client.height + d.frame.height, d.workArea.height);
        }
        // Never larger than the screen's density asks for.
        EXPECT_FALSE(formLayout::densityScale(d.dpi) < scale);
    }
}

TEST(FormScale, AtADensitysOwnScaleEveryControlIsWhereItHasAlwaysBeen)
{
    // As Windows has placed them: MulDiv(pixels, dpi, 96) for each number.
    for (int dpi : {96, 120, 144, 168, 192}) {
        SCOPED_TRACE(dpi);
        const Scale scale = formLayout::densityScale(dpi);
        const Size client = formLayout::formSize(scale);
        const auto mulDiv = [dpi](int pixels) {
            return static_cast<int>(std::floor(pixels * dpi / 96.0 + 0.5));
        };
        EXPECT_EQ(client, (Size{mulDiv(863), mulDiv(588)}));
        for (const formLayout::Control &c : formLayout::controls) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(formLayout::controlPlace(c, scale, client),
                      (Rect{mulDiv(c.left), mulDiv(c.top), mulDiv(c.width), mulDiv(c.height)}));
        }
    }
    const formLayout::Control &answer2 = *formLayout::find("ARButton2");
    EXPECT_EQ(formLayout::controlPlace(answer2, {1, 1}, {863, 588}), (Rect{544, 304, 305, 57}));
}

TEST(FormScale, AMaximizedWindowShowsTheFormAsLargeAsFitsCentred)
{
    const struct
    {
        const char *what;
        Size client;
        Scale scale;
        Rect form;
    } cases[] = {
        // 1920x1080 at 100 %, less a 23-row title bar: the height decides.
        {"1920x1080 projector", {1920, 1057}, {1057, 588}, {184, 0, 1551, 1057}},
        {"a tall narrow window", {863, 1000}, {863, 863}, {0, 206, 863, 588}},
        {"the natural size", {863, 588}, {1, 1}, {0, 0, 863, 588}},
        {"half of it", {432, 294}, {294, 588}, {0, 0, 432, 294}},
        {"no room at all", {0, 0}, {0, 863}, {0, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Scale scale = formLayout::fillScale(c.client);
        EXPECT_EQ(scale, c.scale) << scale.numerator << '/' << scale.denominator;
        EXPECT_EQ(formLayout::formPlace(scale, c.client), c.form);
        // Every control inside the form, and so inside the client area.
        for (const formLayout::Control &control : formLayout::controls) {
            SCOPED_TRACE(control.name);
            const Rect place = formLayout::controlPlace(control, scale, c.client);
            EXPECT_GE(place.left, c.form.left);
            EXPECT_GE(place.top, c.form.top);
            EXPECT_LE(place.left + place.width, c.form.left + c.form.width);
            EXPECT_LE(place.top + place.height, c.form.top + c.form.height);
        }
    }
    // The picture's corner stays on the form's: the answers on the left still touch its edge.
    const Rect place =
        formLayout::controlPlace(*formLayout::find("ARButton1"), {1057, 588}, {1920, 1057});
    EXPECT_EQ(place.left, 184);
}

TEST(FormScale, TheFocusRingCoversMoreThanATwoPixelLineAroundEachButton)
{
    // A ring of that width inside the control, as far in as it is wide, against the area of a
    // 2-pixel line around the control at the scale: 4 (w + h) at 96 dpi, times the scale.
    for (const Desktop &d : desktops) {
        SCOPED_TRACE(d.what);
        const int ring = formLayout::focusRingWidth(d.scale);
        EXPECT_LE(ring, d.scale.of(6));
        for (const formLayout::Control &c : formLayout::controls) {
            if (c.kind != formLayout::Kind::AnswerButton &&
                c.kind != formLayout::Kind::CommandButton)
                continue;
            SCOPED_TRACE(c.name);
            const Rect place = formLayout::controlPlace(c, d.scale, d.client);
            const int outerWidth = place.width - 2 * ring;
            const int outerHeight = place.height - 2 * ring;
            const long long area =
                static_cast<long long>(outerWidth) * outerHeight -
                static_cast<long long>(outerWidth - 2 * ring) * (outerHeight - 2 * ring);
            EXPECT_GE(static_cast<double>(area),
                      4.0 * (place.width + place.height) * d.scale.factor());
        }
    }
    EXPECT_EQ(formLayout::focusRingWidth({1, 1}), 3);
    EXPECT_EQ(formLayout::focusRingWidth({120, 96}), 4);
    EXPECT_EQ(formLayout::focusRingWidth({1, 2}), 2);
}

} // namespace
