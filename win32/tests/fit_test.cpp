// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Windows window on screens of every size it is run at (each density a Wine prefix of its
// own): inside the work area, maximized and restored, and its focus ring.

#include "boxanswerer.h"
#include "capture.h"
#include "contrast.h"
#include "displaymode.h"
#include "form1.h"
#include "formlayout.h"
#include "formscale.h"
#include "rectangles.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The work area of the screen's monitor (Wine's SPI_GETWORKAREA keeps the size it had at start
// when the display mode changes; the monitor's is read anew).
RECT workArea()
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return monitor.rcWork;
}

// The form's scale as the window shows it: the bar's width over the table's.
double shownScale(HWND window)
{
    const RECT bar = placeInClient(window, GetDlgItem(window, Form1::progressId));
    return (bar.right - bar.left) / double(formLayout::find("ProgressBar1")->width);
}

double contrast(COLORREF a, COLORREF b)
{
    return contrastRatio({GetRValue(a), GetGValue(a), GetBValue(a)},
                         {GetRValue(b), GetGValue(b), GetBValue(b)});
}

// A control as it paints itself now.
std::vector<COLORREF> picture(HWND control, SIZE *size)
{
    Capture capture(control);
    capture.print(PRF_CLIENT | PRF_ERASEBKGND);
    *size = {capture.width(), capture.height()};
    return capture.pixels();
}

// The button colours of a desktop theme.
struct Theme
{
    const char *what;
    COLORREF face;
    COLORREF text;
};

// The system's colours as a test sets them, as they were again afterwards.
class SystemColours
{
public:
    explicit SystemColours(const Theme &theme)
    {
        for (int i = 0; i < 2; ++i)
            m_was[i] = GetSysColor(m_elements[i]);
        const COLORREF now[2] = {theme.face, theme.text};
        SetSysColors(2, m_elements, now);
    }
    ~SystemColours() { SetSysColors(2, m_elements, m_was); }
    SystemColours(const SystemColours &) = delete;
    SystemColours &operator=(const SystemColours &) = delete;

private:
    const int m_elements[2] = {COLOR_BTNFACE, COLOR_BTNTEXT};
    COLORREF m_was[2]{};
};

// A control's keyboard cues hidden, as Windows has them before the first key.
LRESULT CALLBACK hideFocusCues(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR)
{
    if (message == WM_QUERYUISTATE)
        return UISF_HIDEFOCUS;
    return DefSubclassProc(window, message, wParam, lParam);
}

class Win32Fit : public ::testing::Test
{
protected:
    void open()
    {
        form = std::make_unique<Form1>(GetModuleHandleW(nullptr));
        form->setQuitWhenClosed(false);
        form->show(SW_SHOWNORMAL);
        pumpUntil([] { return false; }, 50);
    }
    HWND window() const { return form->handle(); }
    HWND item(int id) const { return GetDlgItem(window(), id); }

    // Pixels of the control that change between it focused and another one focused, at 3 : 1
    // or more, and the area of a 2-pixel line around the control at the window's scale.
    void ringPixels(int id, long long *seen, double *needed)
    {
        const HWND control = item(id);
        const HWND other = item(id == Form1::stopId ? Form1::startId : Form1::stopId);
        SetFocus(control);
        pumpUntil([] { return false; }, 20);
        SIZE size;
        const std::vector<COLORREF> focused = picture(control, &size);
        SetFocus(other);
        pumpUntil([] { return false; }, 20);
        const std::vector<COLORREF> unfocused = picture(control, &size);
        *seen = 0;
        for (std::size_t i = 0; i < focused.size(); ++i)
            *seen += contrast(focused[i], unfocused[i]) >= 3.0;
        const double scale =
            size.cx / double(formLayout::controls[id - Form1::firstControlId].width);
        *needed = 4.0 * (size.cx + size.cy) * scale;
    }

    std::unique_ptr<Form1> form;
};

TEST_F(Win32Fit, TheWholeWindowIsInsideTheWorkAreaOfEveryScreen)
{
    const int dpi = static_cast<int>(DisplayMode::dpi());
    for (const SIZE screen : {SIZE{1024, 768}, SIZE{800, 600}, SIZE{640, 480}}) {
        SCOPED_TRACE(std::to_string(screen.cx) + "x" + std::to_string(screen.cy) + " at " +
                     std::to_string(dpi) + " dpi");
        const DisplayMode mode(screen.cx, screen.cy);
        ASSERT_TRUE(mode.changed() || screen.cx == 1024);
        open();
        const RECT work = workArea();
        const RECT outer = screenRect(window());
        EXPECT_TRUE(inside(outer, work));
        RECT client;
        GetClientRect(window(), &client);
        RECT frame{0, 0, MulDiv(863, static_cast<int>(dpi), 96),
                   MulDiv(588, static_cast<int>(dpi), 96)};
        AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(window(), GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongW(window(), GWL_EXSTYLE)));
        if (frame.right - frame.left <= work.right - work.left &&
            frame.bottom - frame.top <= work.bottom - work.top) {
            // Where it fits, the window of always, to the pixel.
            EXPECT_EQ(client.right, MulDiv(863, dpi, 96));
            EXPECT_EQ(client.bottom, MulDiv(588, dpi, 96));
            const RECT answer = placeInClient(window(), item(Form1::answerId(2)));
            EXPECT_EQ(answer.left, MulDiv(544, dpi, 96));
            EXPECT_EQ(answer.top, MulDiv(304, dpi, 96));
        } else {
            // As large as fits: one side meets the work area's.
            EXPECT_TRUE(outer.right - outer.left >= work.right - work.left - 1 ||
                        outer.bottom - outer.top >= work.bottom - work.top - 1);
            const double scale = shownScale(window());
            EXPECT_LT(scale, dpi / 96.0);
            for (int i = 0; i < 8; ++i) {
                const formLayout::Control &place = formLayout::controls[i];
                SCOPED_TRACE(place.name);
                const RECT at = placeInClient(window(), item(Form1::firstControlId + i));
                EXPECT_TRUE(inside(at, client));
                EXPECT_NEAR(at.left, place.left * scale, 1.5);
                EXPECT_NEAR(at.bottom - at.top, place.height * scale, 1.5);
            }
            LOGFONTW font{};
            GetObjectW(
                reinterpret_cast<HFONT>(SendMessageW(item(Form1::labelId), WM_GETFONT, 0, 0)),
                sizeof(font), &font);
            EXPECT_NEAR(-font.lfHeight, 16 * scale, 1.0); // 12 points
        }
        form.reset();
    }
}

TEST_F(Win32Fit, ANewScreenSizeFitsTheOpenWindowAgain)
{
    open();
    const DisplayMode mode(640, 480);
    ASSERT_TRUE(mode.changed());
    pumpUntil([this] { return inside(screenRect(window()), workArea()); }, 2000);
    EXPECT_TRUE(inside(screenRect(window()), workArea()));
    EXPECT_LT(shownScale(window()), DisplayMode::dpi() / 96.0);
}

TEST_F(Win32Fit, MaximizedTheFormFillsTheWorkAreaInProportionAndRestores)
{
    open();
    const LONG style = GetWindowLongW(window(), GWL_STYLE);
    EXPECT_TRUE(style & WS_MAXIMIZEBOX);
    EXPECT_TRUE(style & WS_THICKFRAME);
    const RECT normal = screenRect(window());
    ShowWindow(window(), SW_MAXIMIZE);
    pumpUntil([this] { return IsZoomed(window()) != FALSE; }, 2000);
    ASSERT_TRUE(IsZoomed(window()));
    RECT client;
    GetClientRect(window(), &client);
    const RECT work = workArea();
    EXPECT_GE(client.right, work.right - work.left - 1);
    const double scale = shownScale(window());
    EXPECT_NEAR(scale, std::min(client.right / 863.0, client.bottom / 588.0), 0.01);
    // Centred: as far from the client area's left as the form's right is from its right.
    const double margin = (client.right - 863 * scale) / 2;
    const RECT left = placeInClient(window(), item(Form1::answerId(1)));
    EXPECT_NEAR(left.left, margin, 1.0);
    EXPECT_NEAR(placeInClient(window(), item(Form1::progressId)).left, margin + 24 * scale, 1.5);
    EXPECT_NEAR(left.bottom - left.top, 57 * scale, 1.5);
    // The background colour beside the form.
    SIZE size;
    const std::vector<COLORREF> pixels = picture(window(), &size);
    if (margin >= 2) {
        EXPECT_EQ(pixels[static_cast<std::size_t>(size.cy / 2 * size.cx)],
                  GetSysColor(COLOR_ACTIVECAPTION));
    }
    ShowWindow(window(), SW_RESTORE);
    pumpUntil([this] { return !IsZoomed(window()); }, 2000);
    const RECT restored = screenRect(window());
    EXPECT_EQ(restored.left, normal.left);
    EXPECT_EQ(restored.top, normal.top);
    EXPECT_EQ(restored.right, normal.right);
    EXPECT_EQ(restored.bottom, normal.bottom);
}

// Sized as small as it goes, from a drag of its frame or a program's SetWindowPos alike (both
// held to the frame's least track size), the window keeps the whole form at its least scale in
// its client area: the borders and the title bar come on top of it, not out of it.
TEST_F(Win32Fit, SizedSmallTheWindowKeepsTheFormAtItsLeastScale)
{
    const formLayout::Size least = formLayout::formSize(formLayout::minimumScale);
    for (const SIZE screen : {SIZE{1024, 768}, SIZE{640, 480}}) {
        SCOPED_TRACE(std::to_string(screen.cx) + "x" + std::to_string(screen.cy) + " at " +
                     std::to_string(DisplayMode::dpi()) + " dpi");
        const DisplayMode mode(screen.cx, screen.cy);
        ASSERT_TRUE(mode.changed() || screen.cx == 1024);
        open();
        MINMAXINFO limits{};
        SendMessageW(window(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        const RECT normal = screenRect(window());
        SetWindowPos(window(), nullptr, 0, 0, 1, 1, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        pumpUntil([] { return false; }, 20);
        const RECT outer = screenRect(window());
        EXPECT_EQ(outer.right - outer.left, limits.ptMinTrackSize.x);
        EXPECT_EQ(outer.bottom - outer.top, limits.ptMinTrackSize.y);
        RECT client;
        GetClientRect(window(), &client);
        EXPECT_GE(client.right, least.width);
        EXPECT_GE(client.bottom, least.height);
        EXPECT_FALSE(formLayout::fillScale({client.right, client.bottom}) <
                     formLayout::minimumScale);
        EXPECT_GE(shownScale(window()), formLayout::minimumScale.factor() - 0.01);
        // Never larger than the window the screen gave it.
        EXPECT_LE(outer.right - outer.left, normal.right - normal.left);
        EXPECT_LE(outer.bottom - outer.top, normal.bottom - normal.top);
        form.reset();
    }
}

TEST_F(Win32Fit, TheFocusRingCanBeSeenWhileTheKeyboardCuesAreShown)
{
    const Theme themes[] = {
        {"a dark theme", RGB(0x35, 0x35, 0x35), RGB(0xf0, 0xf0, 0xf0)},
        {"the desktop's own colours", GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNTEXT)},
        {"high contrast", RGB(0, 0, 0), RGB(0xff, 0xff, 0)},
    };
    for (const auto &theme : themes) {
        SCOPED_TRACE(theme.what);
        const SystemColours colours(theme);
        open();
        for (const int id : {Form1::answerId(1), Form1::answerId(2), Form1::answerId(3),
                             Form1::answerId(4), Form1::startId, Form1::stopId}) {
            SCOPED_TRACE(formLayout::controls[id - Form1::firstControlId].name);
            long long shown = 0;
            long long hidden = 0;
            double needed = 0;
            // Shown: as after the first key.
            SendMessageW(window(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
            ringPixels(id, &shown, &needed);
            EXPECT_GE(static_cast<double>(shown), needed);
            std::printf("%s %s: %lld pixels at 3:1 or more, %.0f needed\n", theme.what,
                        formLayout::controls[id - Form1::firstControlId].name, shown, needed);
            // Hidden, as Windows has them until a key is pressed where the user's setting says
            // so (Wine keeps them shown: the button is told so here), the push button's ring
            // goes. (An answer hears of it as ODS_NOFOCUSRECT, which Wine never sets; drawn
            // with it, the answer's mark goes too: see TheFocusRectangleFollowsTheKeyboardCues.)
            if (id != Form1::startId && id != Form1::stopId)
                continue;
            SetWindowSubclass(item(id), hideFocusCues, 1, 0);
            ringPixels(id, &hidden, &needed);
            RemoveWindowSubclass(item(id), hideFocusCues, 1);
            EXPECT_LT(static_cast<double>(hidden), shown - needed / 2);
        }
        form.reset();
    }
}

} // namespace
