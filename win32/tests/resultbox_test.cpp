// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The result box with the longest names the prompt takes, on small and larger screens: the
// whole text and its OK inside the box, the box inside the screen's work area.
// SMEKALON_EXPECT_DPI, where set, is the screen density the test must be running at.

#include "boxanswerer.h"
#include "capture.h"
#include "displaymode.h"
#include "form1.h"
#include "messagedialog.h"
#include "participantname.h"
#include "rectangles.h"
#include "testsupport.h"
#include "utf16.h"
#include "verdict.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// What the box showed, measured while it was open.
struct Measured
{
    bool seen = false;
    std::wstring title;
    std::wstring text;
    std::vector<std::wstring> buttons;
    bool icon = true;
    std::vector<std::string> faults;
};

BOOL CALLBACK collect(HWND window, LPARAM windows)
{
    reinterpret_cast<std::vector<HWND> *>(windows)->push_back(window);
    return TRUE;
}

std::wstring classOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// The rectangle a text takes in a static control of this width, as the control lays it out.
RECT textNeeds(HWND control, const std::wstring &text, int width)
{
    const HDC dc = GetDC(control);
    const HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT needed{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), -1, &needed,
              DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_EDITCONTROL);
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    return needed;
}

void measure(const BoxAnswerer::Seen &seen, Measured &m)
{
    m.seen = true;
    m.title = seen.title;
    m.text = seen.text;
    m.buttons = seen.buttons;
    m.icon = seen.icon;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(seen.box, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT box = screenRect(seen.box);
    if (!inside(box, monitor.rcWork))
        m.faults.push_back("the box " + describe(box) + " outside the work area " +
                           describe(monitor.rcWork));
    RECT client;
    GetClientRect(seen.box, &client);
    MapWindowPoints(seen.box, nullptr, reinterpret_cast<POINT *>(&client), 2);
    std::vector<HWND> children;
    EnumChildWindows(seen.box, collect, reinterpret_cast<LPARAM>(&children));
    for (HWND child : children) {
        if (!IsWindowVisible(child))
            continue;
        const RECT rect = screenRect(child);
        const std::string what = toUtf8(classOf(child) + L" " + windowText(child)).substr(0, 40);
        if (!inside(rect, client))
            m.faults.push_back(what + " " + describe(rect) + " outside the box's client area " +
                               describe(client));
        if (classOf(child) != L"Static")
            continue;
        // The text as the static control lays it out: it must fit in the control.
        const RECT needed = textNeeds(child, windowText(child), rect.right - rect.left);
        if (needed.right > rect.right - rect.left || needed.bottom > rect.bottom - rect.top)
            m.faults.push_back("the text needs " + std::to_string(needed.right) + "x" +
                               std::to_string(needed.bottom) + ", its control is " +
                               describe(rect));
    }
}

// Plays a game to its end with the name, and measures the result box.
Measured resultBoxFor(const std::wstring &name)
{
    Measured measured;
    BoxAnswerer boxes([&](const BoxAnswerer::Seen &seen) {
        if (seen.prompt) {
            BoxAnswerer::type(seen.box, name);
        } else {
            measure(seen, measured);
        }
        BoxAnswerer::press(seen.box, IDOK);
    });
    auto form = std::make_unique<Form1>(GetModuleHandleW(nullptr));
    form->setQuitWhenClosed(false);
    form->show(SW_SHOWNORMAL);
    PostMessageW(GetDlgItem(form->handle(), Form1::startId), BM_CLICK, 0, 0);
    pumpUntil(
        [&] { return boxes.seen().size() == 1 && boxesOnScreen(GetCurrentThreadId()).empty(); });
    for (int i = 0; i < 10; ++i) {
        PostMessageW(GetDlgItem(form->handle(), Form1::answerId(1)), BM_CLICK, 0, 0);
        pumpUntil([] { return GetQueueStatus(QS_POSTMESSAGE) == 0; }, 2000);
    }
    pumpUntil([&] { return !IsWindow(form->handle()); });
    return measured;
}

std::wstring repeated(const std::wstring &piece, std::size_t length)
{
    std::wstring text;
    while (text.size() < length)
        text += piece;
    text.resize(length);
    return text;
}

TEST(Win32ResultBox, IsWholeOnTheScreenForTheLongestNames)
{
    const int dpi = static_cast<int>(DisplayMode::dpi());
    const int expectedDpi = static_cast<int>(fromEnvironment("SMEKALON_EXPECT_DPI", 0));
    if (expectedDpi) {
        ASSERT_EQ(dpi, expectedDpi) << "the screen's density";
    }
    std::printf("at %d dpi\n", dpi);

    const std::size_t longest = nameMaxLength;
    const std::wstring names[] = {
        repeated(L"Иван Петров ", 45),
        repeated(L"Иван Петров ", longest),
        repeated(L"Ш", 45),
        repeated(L"Щ", longest),
        repeated(L"W", longest),
    };
    // Sizes Wine's display without a screen offers; 1024 wide for the larger ones.
    const SIZE screens[] = {{800, 600}, {1024, 768}};
    for (const SIZE &size : screens) {
        const DisplayMode screenSize(size.cx, size.cy);
        ASSERT_TRUE(screenSize.changed()) << size.cx << "x" << size.cy;
        ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), size.cx);
        for (const std::wstring &name : names) {
            SCOPED_TRACE(std::to_string(size.cx) + "x" + std::to_string(size.cy) + ", " +
                         std::to_string(name.size()) +
                         " characters: " + toUtf8(name.substr(0, 12)));
            const Measured m = resultBoxFor(name);
            ASSERT_TRUE(m.seen);
            EXPECT_EQ(m.text, toUtf16(resultMessage(toUtf8(name), 3)));
            EXPECT_EQ(m.title, L"Результат");
            EXPECT_EQ(m.buttons, std::vector<std::wstring>{L"OK"});
            EXPECT_FALSE(m.icon);
            EXPECT_EQ(m.faults, std::vector<std::string>{});
        }
    }
}

// How high a text stands in a static control of this width, as the control lays it out.
int textHeight(HWND control, const std::wstring &text, int width)
{
    return textNeeds(control, text, width).bottom;
}

// Whatever the name's length, a wrapped message keeps more than the score on its last line:
// the text without its last ten characters still takes as many lines.
TEST(Win32ResultBox, TheScoreIsNeverLeftAloneOnALine)
{
    const DisplayMode screenSize(800, 600);
    ASSERT_TRUE(screenSize.changed());
    const std::wstring words = repeated(L"Константин Константинович ", nameMaxLength);
    std::vector<std::string> faults;
    for (std::size_t length = 1; length <= words.size(); ++length) {
        const std::wstring text = toUtf16(resultMessage(toUtf8(words.substr(0, length)), 10));
        BoxAnswerer boxes([&](const BoxAnswerer::Seen &seen) {
            const HWND control = GetDlgItem(seen.box, MessageDialog::textId);
            RECT rect;
            GetClientRect(control, &rect);
            const int whole = textHeight(control, text, rect.right);
            const int oneLine = textHeight(control, L"Ж", rect.right);
            if (whole > oneLine &&
                textHeight(control, text.substr(0, text.size() - 10), rect.right) < whole)
                faults.push_back("a name of " + std::to_string(length) + " characters");
            BoxAnswerer::press(seen.box, IDOK);
        });
        MessageDialog(text, L"Результат").exec(GetModuleHandleW(nullptr), nullptr);
        ASSERT_EQ(boxes.seen().size(), 1u) << length;
    }
    EXPECT_EQ(faults, std::vector<std::string>{});
}

// Which lines of a static control hold ink when it paints itself: the control drawn into a
// bitmap, cut into bands of its font's line height. The background is the commonest colour.
std::vector<bool> inkedLines(HWND control)
{
    Capture capture(control);
    capture.print(PRF_CLIENT | PRF_ERASEBKGND);
    const HGDIOBJ previousFont = SelectObject(
        capture.dc(), reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(capture.dc(), &metrics);
    SelectObject(capture.dc(), previousFont);

    const std::vector<COLORREF> pixels = capture.pixels();
    std::map<COLORREF, std::size_t> colours;
    for (const COLORREF pixel : pixels)
        ++colours[pixel];
    const COLORREF background =
        std::max_element(colours.begin(), colours.end(), [](const auto &a, const auto &b) {
            return a.second < b.second;
        })->first;
    const int width = capture.width();
    std::vector<bool> lines(static_cast<std::size_t>(capture.height() / metrics.tmHeight), false);
    for (int y = 0; y < static_cast<int>(lines.size()) * metrics.tmHeight; ++y)
        for (int x = 0; x < width; ++x)
            if (pixels[static_cast<std::size_t>(y) * width + x] != background)
                lines[static_cast<std::size_t>(y / metrics.tmHeight)] = true;
    return lines;
}

// A long name in one word is broken across lines where the box was sized for it: every line
// of the text control, the last one included, is drawn, as many as the text needed when the
// box was measured.
TEST(Win32ResultBox, ALongNameInOneWordIsDrawnOnEveryLineItWasSizedFor)
{
    const std::wstring names[] = {
        repeated(L"Щ", nameMaxLength),
        repeated(L"W", nameMaxLength),
        repeated(L"Ш", 45),
        repeated(L"Иван Петров ", nameMaxLength),
    };
    const SIZE screens[] = {{800, 600}, {1024, 768}};
    for (const SIZE &size : screens) {
        const DisplayMode screenSize(size.cx, size.cy);
        ASSERT_TRUE(screenSize.changed()) << size.cx << "x" << size.cy;
        for (const std::wstring &name : names) {
            SCOPED_TRACE(std::to_string(size.cx) + "x" + std::to_string(size.cy) + ", " +
                         std::to_string(name.size()) +
                         " characters: " + toUtf8(name.substr(0, 12)));
            std::vector<bool> lines;
            BoxAnswerer boxes([&](const BoxAnswerer::Seen &seen) {
                const HWND control = GetDlgItem(seen.box, MessageDialog::textId);
                lines = inkedLines(control);
                EndDialog(seen.box, IDOK);
            });
            MessageDialog(toUtf16(resultMessage(toUtf8(name), 3)), L"Результат")
                .exec(GetModuleHandleW(nullptr), nullptr);
            ASSERT_EQ(boxes.seen().size(), 1u);
            EXPECT_GE(lines.size(), 2u) << "the name and the rest on one line";
            EXPECT_EQ(lines, std::vector<bool>(lines.size(), true));
        }
    }
}

} // namespace
