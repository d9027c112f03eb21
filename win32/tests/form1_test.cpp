// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Windows window driven as the participant drives it: clicks posted to its buttons, its
// boxes answered as they open, under a real message loop.

#include "barshade.h"
#include "boxanswerer.h"
#include "capture.h"
#include "form1.h"
#include "formlayout.h"
#include "messagedialog.h"
#include "namedialog.h"
#include "participantname.h"
#include "rectangles.h"
#include "resources.h"
#include "startfailure.h"
#include "utf16.h"
#include "verdict.h"
#include "windowstimer.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Ticks this fast keep a time-out short; the scheduling itself is tested on its own.
constexpr int fastTick = 5;

const std::wstring question0 = L"Стандарт компакт-дисков и дисководов, позволяющий осуществлять "
                               L"не только чтение, но и однократнуб запись данных на CD";

// Centres of the answer buttons in the client area: answers 3 and 4 above, 1 and 2 below.
const POINT answerAt[5] = {{}, {160, 324}, {696, 332}, {160, 244}, {696, 236}};

class Win32Form : public ::testing::Test
{
protected:
    void open(int tick = QuizController::tickMilliseconds)
    {
        form = std::make_unique<Form1>(GetModuleHandleW(nullptr), tick);
        form->setQuitWhenClosed(false);
        form->show(SW_SHOWNORMAL);
    }
    HWND window() const { return form->handle(); }
    HWND item(int id) const { return GetDlgItem(window(), id); }

    // Presses the button under a point of the client area, as a click there would.
    void clickAt(POINT point)
    {
        const HWND target = ChildWindowFromPointEx(window(), point, CWP_SKIPINVISIBLE);
        ASSERT_NE(target, window()) << "no control at " << point.x << "," << point.y;
        press(target);
    }
    void press(HWND button)
    {
        PostMessageW(button, BM_CLICK, 0, 0);
        // Handled once nothing posted is waiting: the click is dispatched, with whatever box it
        // opened, by the time the queue is empty.
        pumpUntil([] { return GetQueueStatus(QS_POSTMESSAGE) == 0; }, 2000);
    }
    bool closed() const { return !IsWindow(window()); }
    int progress() const
    {
        return static_cast<int>(SendMessageW(item(Form1::progressId), PBM_GETPOS, 0, 0));
    }

    std::unique_ptr<Form1> form;
};

TEST_F(Win32Form, IsLaidOutAsTheTableSays)
{
    open();
    RECT client;
    GetClientRect(window(), &client);
    EXPECT_EQ(client.right, 863);
    EXPECT_EQ(client.bottom, 588);
    EXPECT_EQ(windowText(window()), L"Смекалон");

    for (int i = 0; i < 8; ++i) {
        const formLayout::Control &place = formLayout::controls[i];
        SCOPED_TRACE(place.name);
        const HWND control = item(Form1::firstControlId + i);
        ASSERT_TRUE(control);
        const RECT rect = placeInClient(window(), control);
        EXPECT_EQ(rect.left, place.left);
        EXPECT_EQ(rect.top, place.top);
        EXPECT_EQ(rect.right - rect.left, place.width);
        EXPECT_EQ(rect.bottom - rect.top, place.height);
        if (place.points > 0) {
            LOGFONTW font{};
            GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)),
                       sizeof(font), &font);
            EXPECT_EQ(std::wstring(font.lfFaceName), L"MS Sans Serif");
            EXPECT_EQ(font.lfCharSet, RUSSIAN_CHARSET);
            EXPECT_EQ(font.lfWeight, FW_BOLD);
            // 12 and 9.75 points
            EXPECT_EQ(font.lfHeight, place.kind == formLayout::Kind::Label ? -16 : -13);
        }
    }
    // What the controller filled in at load, and the buttons' own texts.
    EXPECT_EQ(windowText(item(Form1::labelId)), question0);
    EXPECT_EQ(windowText(item(Form1::firstControlId)), L"CD-ROM");
    EXPECT_EQ(windowText(item(Form1::answerId(4))), L"CD - R");
    EXPECT_EQ(windowText(item(Form1::startId)), L"Начнём!");
    EXPECT_EQ(windowText(item(Form1::stopId)), L"Остановка");
    EXPECT_EQ(SendMessageW(item(Form1::progressId), PBM_GETRANGE, FALSE, 0), 100);
    EXPECT_EQ(progress(), 0);
    // A full bar stands out from the background, which is the title bar's colour.
    const auto bar =
        static_cast<COLORREF>(SendMessageW(item(Form1::progressId), PBM_GETBARCOLOR, 0, 0));
    const COLORREF background = GetSysColor(COLOR_ACTIVECAPTION);
    const int distance = std::max({std::abs(GetRValue(bar) - GetRValue(background)),
                                   std::abs(GetGValue(bar) - GetGValue(background)),
                                   std::abs(GetBValue(bar) - GetBValue(background))});
    EXPECT_GE(distance, 48);

    // Tab goes through the answers in their numbers' order, then start and stop.
    HWND focus = item(Form1::firstControlId);
    std::wstring order;
    for (int i = 0; i < 6; ++i) {
        order += std::to_wstring(GetDlgCtrlID(focus) - Form1::firstControlId + 1) + L' ';
        focus = GetNextDlgTabItem(window(), focus, FALSE);
    }
    EXPECT_EQ(order, L"1 2 3 4 7 8 ");
}

TEST_F(Win32Form, ScalesWhenMovedToADenserScreen)
{
    open();
    // What Windows sends when the window lands on a monitor of 112 dots per inch (117 %: the
    // densest at which the window keeps its natural size on the test's 1024 x 768 screen; on
    // a denser one it is made to fit, as the fitting tests show).
    RECT suggested{0, 0, 1020, 740};
    SendMessageW(window(), WM_DPICHANGED, MAKEWPARAM(112, 112),
                 reinterpret_cast<LPARAM>(&suggested));
    // (The window itself may be held to the test screen's size; its controls are not.)
    for (int i = 0; i < 8; ++i) {
        const formLayout::Control &place = formLayout::controls[i];
        SCOPED_TRACE(place.name);
        const RECT rect = placeInClient(window(), item(Form1::firstControlId + i));
        EXPECT_EQ(rect.left, MulDiv(place.left, 112, 96));
        EXPECT_EQ(rect.top, MulDiv(place.top, 112, 96));
        EXPECT_EQ(rect.right - rect.left, MulDiv(place.width, 112, 96));
    }
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(item(Form1::labelId), WM_GETFONT, 0, 0)),
               sizeof(font), &font);
    EXPECT_EQ(font.lfHeight, -19); // 12 points at 112 dpi
}

TEST_F(Win32Form, TheCountdownRunsFromLoad)
{
    open(fastTick);
    ASSERT_TRUE(pumpUntil([&] { return form->controller().q >= 3; }));
    EXPECT_EQ(progress(), form->controller().q);
}

TEST_F(Win32Form, ClicksPlayTheWholeQuiz)
{
    BoxAnswerer boxes(BoxAnswerer::acceptingWithName(L"Иван Петров"));
    open();
    press(item(Form1::startId));
    ASSERT_TRUE(pumpUntil([&] { return boxes.seen().size() == 1; }));
    const BoxAnswerer::Seen prompt = boxes.seen()[0];
    ASSERT_TRUE(prompt.prompt);
    EXPECT_EQ(prompt.title, L"Регистрация");
    EXPECT_EQ(prompt.text, L"Введите имя и фамилию:");
    EXPECT_EQ(prompt.field, L"");
    EXPECT_EQ(prompt.buttons, (std::vector<std::wstring>{L"OK", L"Отмена"}));

    // Right answers are 4 1 4 1 2 3 2 1 4 3; every button scores once and misses once.
    const int plays[10][2] = {{4, 1}, {1, 2}, {3, 2}, {2, 2}, {2, 3},
                              {3, 4}, {2, 5}, {1, 6}, {4, 7}, {1, 7}};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(form->controller().k, i);
        clickAt(answerAt[plays[i][0]]);
        ASSERT_TRUE(pumpUntil([&] { return form->controller().k1 == plays[i][1]; }, 2000));
        if (i < 9) {
            EXPECT_EQ(progress(), 0);
        }
    }
    ASSERT_TRUE(pumpUntil([&] { return closed(); }));
    const auto messages = boxes.messageTexts();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], toUtf16(resultMessage("Иван Петров", 7)));
    const BoxAnswerer::Seen &result = boxes.seen().back();
    EXPECT_EQ(result.title, L"Результат");
    EXPECT_EQ(result.buttons, std::vector<std::wstring>{L"OK"});
    EXPECT_FALSE(result.icon);
    EXPECT_EQ(result.owner, window());
}

TEST_F(Win32Form, TimeOutShowsTheMessageOverAFullBar)
{
    int barUnderMessage = -1;
    BoxAnswerer boxes([&](const BoxAnswerer::Seen &seen) {
        barUnderMessage = progress();
        BoxAnswerer::press(seen.box, IDOK);
    });
    open(fastTick);
    ASSERT_TRUE(pumpUntil([&] { return form->controller().k == 1; }));
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_EQ(boxes.seen()[0].text, L"Время закончилось");
    EXPECT_EQ(boxes.seen()[0].title, L"");
    EXPECT_EQ(boxes.seen()[0].buttons, std::vector<std::wstring>{L"OK"});
    EXPECT_FALSE(boxes.seen()[0].icon);
    EXPECT_EQ(barUnderMessage, 100);
    EXPECT_EQ(form->controller().k1, 0);
    EXPECT_EQ(windowText(item(Form1::labelId)), L"Инженер-проектировщик программных средств");
    EXPECT_LT(progress(), 100);
}

// What an accessibility client's default action sends: a BM_CLICK, which the modal box does not
// stop. Under the time-out box it must change nothing.
TEST_F(Win32Form, APressUnderTheTimeOutBoxChangesNothing)
{
    BoxAnswerer boxes([&](const BoxAnswerer::Seen &seen) {
        PostMessageW(item(Form1::answerId(4)), BM_CLICK, 0, 0); // 4, right on question 0
        PostMessageW(item(Form1::startId), BM_CLICK, 0, 0);
        BoxAnswerer::press(seen.box, IDOK);
    });
    open(fastTick);
    ASSERT_TRUE(pumpUntil([&] { return boxes.seen().size() == 1 && form->controller().k == 1; }));
    pumpUntil([] { return false; }, 50);
    EXPECT_EQ(form->controller().k, 1);
    EXPECT_EQ(form->controller().k1, 0);
    EXPECT_EQ(boxes.seen().size(), 1u) << "a prompt opened under the box";
    EXPECT_EQ(windowText(item(Form1::labelId)), L"Инженер-проектировщик программных средств");
}

// Closing the window under an open box waits, as the controller's own close does, for the box
// and the handler that opened it.
TEST_F(Win32Form, ClosingUnderABoxWaitsForIt)
{
    HWND box = nullptr;
    int polls = 0;
    bool openAfterClose = false;
    BoxAnswerer boxes([&](const BoxAnswerer::Seen &seen) {
        box = seen.box;
        PostMessageW(window(), WM_CLOSE, 0, 0);
    });
    boxes.watch([&] {
        if (box && ++polls == 10) {
            openAfterClose = IsWindow(box) && IsWindow(window());
            BoxAnswerer::press(box, IDOK);
        }
    });
    open(fastTick);
    ASSERT_TRUE(pumpUntil([&] { return closed(); }));
    EXPECT_TRUE(openAfterClose) << "the close destroyed the box under its handler";
    EXPECT_EQ(boxes.seen().size(), 1u);
    EXPECT_EQ(form->controller().k, 1);
    EXPECT_FALSE(form->controller().isFinished());
}

// A close asked for just before a handler opens a box (the close and the last answer queued
// together) waits for the box too: the window's own close message reaches it inside the box.
TEST_F(Win32Form, ACloseQueuedBeforeABoxWaitsForIt)
{
    HWND box = nullptr;
    int polls = 0;
    bool openAfterClose = false;
    BoxAnswerer boxes([&](const BoxAnswerer::Seen &seen) { box = seen.box; });
    boxes.watch([&] {
        if (box && ++polls == 10) {
            openAfterClose = IsWindow(box) && IsWindow(window());
            BoxAnswerer::press(box, IDOK);
        }
    });
    open(fastTick);
    press(item(Form1::stopId));
    for (int i = 0; i < 9; ++i)
        clickAt(answerAt[1]);
    ASSERT_EQ(form->controller().k, 9);
    PostMessageW(window(), WM_CLOSE, 0, 0);
    PostMessageW(item(Form1::firstControlId), BM_CLICK, 0, 0);
    ASSERT_TRUE(pumpUntil([&] { return closed(); }));
    EXPECT_TRUE(openAfterClose) << "the close destroyed the result under its handler";
    EXPECT_EQ(boxes.seen().size(), 1u);
    EXPECT_TRUE(form->controller().isFinished());
}

// The answers keep the button face under the mouse: they are drawn by the window, never by the
// theme, whose pushed buttons light up on hover.
TEST_F(Win32Form, AnswersAreDrawnInTheButtonFace)
{
    open();
    // The focused one carries the focus ring besides, measured on its own.
    SetFocus(item(Form1::startId));
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        const HWND button = item(Form1::answerId(n));
        EXPECT_EQ(GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
        SendMessageW(button, WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
        Capture capture(button);
        capture.print(PRF_CLIENT);
        int face = 0;
        int text = 0;
        for (const COLORREF pixel : capture.pixels()) {
            face += pixel == GetSysColor(COLOR_BTNFACE);
            text += pixel == GetSysColor(COLOR_BTNTEXT);
        }
        const int area = capture.width() * capture.height();
        EXPECT_GT(face, area * 3 / 4) << "face";
        EXPECT_GT(text, 20) << "no caption drawn in the button text colour";
    }
}

TEST_F(Win32Form, ThePictureIsDrawnAsTheProgramHoldsIt)
{
    open();
    // The picture as Windows itself reads the resource, pixel by pixel.
    const auto picture = static_cast<HBITMAP>(LoadImageW(
        GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_BACKDROP), IMAGE_BITMAP, 0, 0, 0));
    ASSERT_TRUE(picture);
    const HDC source = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(source, picture);
    // At 96 dots per inch the form fills the client area, at its top left.
    Capture capture(window());
    SendMessageW(window(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(capture.dc()), 0);
    int different = 0;
    for (int y = 0; y < formLayout::pictureHeight; ++y)
        for (int x = 0; x < formLayout::pictureWidth; ++x)
            different += capture.pixel(x, y) != GetPixel(source, x, y);
    SelectObject(source, previous);
    DeleteDC(source);
    DeleteObject(picture);
    EXPECT_EQ(different, 0);
    // Beside it, the background.
    EXPECT_EQ(capture.pixel(formLayout::pictureWidth + 4, 4), GetSysColor(COLOR_ACTIVECAPTION));
}

LRESULT CALLBACK countColourChanges(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR, DWORD_PTR count)
{
    *reinterpret_cast<int *>(count) += message == WM_SYSCOLORCHANGE;
    return DefSubclassProc(window, message, wParam, lParam);
}

// Windows tells only top-level windows of a colour change; the bar hears of it from the window.
TEST_F(Win32Form, AColourChangeReachesTheProgressBar)
{
    open();
    int heard = 0;
    const HWND bar = item(Form1::progressId);
    SetWindowSubclass(bar, countColourChanges, 0, reinterpret_cast<DWORD_PTR>(&heard));
    SendMessageW(window(), WM_SYSCOLORCHANGE, 0, 0);
    RemoveWindowSubclass(bar, countColourChanges, 0);
    EXPECT_EQ(heard, 1);
}

TEST_F(Win32Form, StopPausesAndAnAnswerRestarts)
{
    open(fastTick);
    ASSERT_TRUE(pumpUntil([&] { return form->controller().q >= 5; }));
    press(item(Form1::stopId));
    const int paused = form->controller().q;
    pumpUntil([] { return false; }, 100);
    EXPECT_EQ(form->controller().q, paused);
    EXPECT_EQ(progress(), paused);
    clickAt(answerAt[2]);
    EXPECT_EQ(form->controller().k, 1);
    EXPECT_TRUE(pumpUntil([&] { return form->controller().q >= 3; }));
}

TEST_F(Win32Form, CancelAtThePromptLeavesTheNameEmpty)
{
    // The first prompt is answered with a name, the second cancelled.
    int prompts = 0;
    BoxAnswerer boxes([&](const BoxAnswerer::Seen &seen) {
        if (!seen.prompt) {
            BoxAnswerer::press(seen.box, IDOK);
        } else if (++prompts == 1) {
            BoxAnswerer::type(seen.box, L"Пётр");
            BoxAnswerer::press(seen.box, IDOK);
        } else {
            // Cancel takes nothing of what was typed.
            BoxAnswerer::type(seen.box, L"Сидоров");
            BoxAnswerer::press(seen.box, IDCANCEL);
        }
    });
    open();
    press(item(Form1::startId));
    ASSERT_TRUE(pumpUntil([&] { return boxes.seen().size() == 1; }));
    press(item(Form1::startId));
    ASSERT_TRUE(pumpUntil([&] { return boxes.seen().size() == 2; }));
    for (int i = 0; i < 10; ++i)
        clickAt(answerAt[1]);
    ASSERT_TRUE(pumpUntil([&] { return closed(); }));
    EXPECT_EQ(boxes.messageTexts().back(), toUtf16(resultMessage("", 3)));
}

TEST_F(Win32Form, MarkupAndAmpersandsInANameAreShownAsTyped)
{
    const std::wstring name = L"<b>Вася</b> & Co &amp; \u05e9\u05dc\u05d5\u05dd \U0001F600";
    BoxAnswerer boxes(BoxAnswerer::acceptingWithName(name));
    open();
    press(item(Form1::startId));
    ASSERT_TRUE(pumpUntil([&] { return boxes.seen().size() == 1; }));
    for (int i = 0; i < 10; ++i)
        clickAt(answerAt[1]);
    ASSERT_TRUE(pumpUntil([&] { return closed(); }));
    EXPECT_EQ(boxes.messageTexts().at(0), toUtf16(resultMessage(toUtf8(name), 3)));
}

TEST_F(Win32Form, ClosingEarlyEndsWithoutAMessage)
{
    BoxAnswerer boxes(BoxAnswerer::acceptingWithName(L"x"));
    open(fastTick);
    clickAt(answerAt[4]);
    PostMessageW(window(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(pumpUntil([&] { return closed(); }));
    pumpUntil([] { return false; }, 100); // no tick after the window has gone
    EXPECT_TRUE(boxes.seen().empty());
    EXPECT_EQ(form->controller().k, 1);
    EXPECT_FALSE(form->controller().isFinished());
}

TEST_F(Win32Form, FinishingWhileThePromptIsOpenEndsCleanly)
{
    // The prompt stays open; the messages above it are answered.
    HWND prompt = nullptr;
    bool windowEnabledUnderPrompt = false;
    BoxAnswerer boxes(BoxAnswerer::keepingThePromptOpen(
        &prompt, [](const BoxAnswerer::Seen &seen) { BoxAnswerer::press(seen.box, IDOK); }));
    open(fastTick);
    press(item(Form1::stopId));
    for (int i = 0; i < 9; ++i)
        clickAt(answerAt[1]);
    ASSERT_EQ(form->controller().k, 9);
    press(item(Form1::startId)); // the countdown runs on under the prompt
    ASSERT_TRUE(pumpUntil([&] {
        if (prompt && IsWindow(prompt) && boxes.seen().size() == 2)
            windowEnabledUnderPrompt = windowEnabledUnderPrompt || IsWindowEnabled(window());
        return closed();
    }));
    ASSERT_EQ(boxes.seen().size(), 3u);
    EXPECT_EQ(boxes.seen()[1].text, L"Время закончилось");
    EXPECT_EQ(boxes.seen()[2].text, toUtf16(resultMessage("", 3)));
    // Both owned by the open prompt, so closing them left the window disabled under it.
    EXPECT_EQ(boxes.seen()[1].owner, prompt);
    EXPECT_EQ(boxes.seen()[2].owner, prompt);
    EXPECT_FALSE(windowEnabledUnderPrompt);
    EXPECT_FALSE(IsWindow(prompt));
    EXPECT_TRUE(form->controller().isFinished());
}

TEST_F(Win32Form, ATimeOutOverThePromptLeavesTheWindowDisabledUnderIt)
{
    // The countdown runs on under the prompt; two time-outs come over it, then it is cancelled.
    HWND prompt = nullptr;
    int timeOuts = 0;
    std::vector<HWND> owners;
    bool enabledUnderPrompt = false;
    BoxAnswerer boxes(
        BoxAnswerer::keepingThePromptOpen(&prompt, [&](const BoxAnswerer::Seen &seen) {
            owners.push_back(seen.owner);
            BoxAnswerer::press(seen.box, IDOK);
            if (++timeOuts == 2)
                BoxAnswerer::press(prompt, IDCANCEL);
        }));
    boxes.watch([&] {
        if (prompt && IsWindow(prompt) && IsWindowEnabled(prompt) && IsWindowEnabled(window()))
            enabledUnderPrompt = true;
    });
    open(fastTick);
    press(item(Form1::startId)); // returns once the prompt has gone
    ASSERT_EQ(timeOuts, 2);
    EXPECT_EQ(owners, (std::vector<HWND>{prompt, prompt}));
    // Closing a box gave the window back its input under the waiting prompt: it must not.
    EXPECT_FALSE(enabledUnderPrompt);
    EXPECT_FALSE(IsWindow(prompt));
    EXPECT_TRUE(IsWindowEnabled(window()));
    EXPECT_EQ(form->controller().k, 2);
}

// Typed or pasted, the field takes no more than a name may have.
TEST_F(Win32Form, ThePromptTakesAtMostALongestName)
{
    std::wstring longer;
    while (longer.size() < 150)
        longer += L"Иван Петров ";
    longer.resize(150);
    std::size_t afterPaste = 0;
    std::size_t afterTyping = 0;
    BoxAnswerer boxes([&](const BoxAnswerer::Seen &seen) {
        if (seen.prompt) {
            const HWND field = GetDlgItem(seen.box, NameDialog::fieldId);
            // What a paste puts in, then a key typed at the end.
            SendMessageW(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(longer.c_str()));
            afterPaste = windowText(field).size();
            SendMessageW(field, WM_CHAR, L'ж', 1);
            afterTyping = windowText(field).size();
        }
        BoxAnswerer::press(seen.box, IDOK);
    });
    open();
    press(item(Form1::startId));
    ASSERT_TRUE(pumpUntil([&] { return boxes.seen().size() == 1; }));
    EXPECT_EQ(afterPaste, static_cast<std::size_t>(nameMaxLength));
    EXPECT_EQ(afterTyping, static_cast<std::size_t>(nameMaxLength));
    for (int i = 0; i < 10; ++i)
        clickAt(answerAt[1]);
    ASSERT_TRUE(pumpUntil([&] { return closed(); }));
    EXPECT_EQ(boxes.messageTexts().back(),
              toUtf16(resultMessage(cleanName(toUtf8(longer.substr(0, nameMaxLength))), 3)));
}

// The prompt as the participant sees it: its text, its field, OK and "Отмена" each inside the
// box, none over another, and the text whole in its control.
TEST_F(Win32Form, ThePromptsControlsAreInsideItAndApart)
{
    struct Placed
    {
        std::string what;
        RECT rect;
    };
    std::vector<Placed> placed;
    RECT client{};
    std::string textFault;
    BoxAnswerer boxes([&](const BoxAnswerer::Seen &seen) {
        GetClientRect(seen.box, &client);
        const struct
        {
            const char *what;
            int id;
        } controls[] = {{"the text", NameDialog::labelId},
                        {"the field", NameDialog::fieldId},
                        {"OK", IDOK},
                        {"Отмена", IDCANCEL}};
        for (const auto &c : controls) {
            const HWND control = GetDlgItem(seen.box, c.id);
            RECT rect{};
            if (control && IsWindowVisible(control))
                rect = placeInClient(seen.box, control);
            placed.push_back({c.what, rect});
        }
        // The text as its static control lays it out, in the control's font.
        const HWND label = GetDlgItem(seen.box, NameDialog::labelId);
        const RECT &rect = placed[0].rect;
        const HDC dc = GetDC(label);
        const HGDIOBJ previous =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
        const std::wstring text = windowText(label);
        RECT needed{0, 0, rect.right - rect.left, 0};
        DrawTextW(dc, text.c_str(), -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        SelectObject(dc, previous);
        ReleaseDC(label, dc);
        if (text != L"Введите имя и фамилию:" || needed.right > rect.right - rect.left ||
            needed.bottom > rect.bottom - rect.top)
            textFault = "the text \"" + toUtf8(text) + "\" needs " + std::to_string(needed.right) +
                        "x" + std::to_string(needed.bottom);
        // Closed here and now, whatever the prompt makes of an early press.
        EndDialog(seen.box, IDCANCEL);
    });
    open();
    press(item(Form1::startId));
    ASSERT_TRUE(pumpUntil([&] { return boxes.seen().size() == 1 && !placed.empty(); }));
    ASSERT_TRUE(pumpUntil([&] { return boxesOnScreen(GetCurrentThreadId()).empty(); }));
    ASSERT_EQ(placed.size(), 4u);
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const RECT &r = placed[i].rect;
        if (r.right <= r.left || r.bottom <= r.top)
            faults.push_back(placed[i].what + " is missing or empty");
        else if (!inside(r, client))
            faults.push_back(placed[i].what + " " + describe(r) + " beyond the box " +
                             describe(client));
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            RECT common;
            if (IntersectRect(&common, &r, &placed[j].rect))
                faults.push_back(placed[i].what + " " + describe(r) + " over " + placed[j].what +
                                 " " + describe(placed[j].rect));
        }
    }
    if (!textFault.empty())
        faults.push_back(textFault);
    EXPECT_EQ(faults, std::vector<std::string>{});
}

// Makes Windows refuse to create one window of this thread while it lives: the frame (id 0) or
// the control of that identifier; or the next dialog boxes, that many, as when the desktop's
// memory is used up.
class RefusedCreation
{
public:
    explicit RefusedCreation(int id, int dialogs = 0)
    {
        refused = id;
        refusedDialogs = dialogs;
        m_hook = SetWindowsHookExW(WH_CBT, hook, nullptr, GetCurrentThreadId());
    }
    ~RefusedCreation() { UnhookWindowsHookEx(m_hook); }
    RefusedCreation(const RefusedCreation &) = delete;
    RefusedCreation &operator=(const RefusedCreation &) = delete;

    bool installed() const { return m_hook != nullptr; }

private:
    static LRESULT CALLBACK hook(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_CREATEWND) {
            const CREATESTRUCTW *create = reinterpret_cast<CBT_CREATEWNDW *>(lParam)->lpcs;
            const bool child = create->style & WS_CHILD;
            if (!child && refusedDialogs > 0 && create->lpszClass == WC_DIALOG) {
                --refusedDialogs;
                return 1;
            }
            if (child ? reinterpret_cast<INT_PTR>(create->hMenu) == refused
                      : refused == 0 && create->lpszName &&
                            std::wstring(create->lpszName) == L"Смекалон")
                return 1; // not made
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline int refused = -1;
    static inline int refusedDialogs = 0;
    HHOOK m_hook = nullptr;
};

BOOL CALLBACK countWindow(HWND, LPARAM count)
{
    ++*reinterpret_cast<int *>(count);
    return TRUE;
}

int threadWindows()
{
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), countWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

// Whichever of its windows Windows does not make, the window says so and leaves nothing
// behind: no frame that answers nothing, and no quiz started.
TEST(Win32Creation, AWindowNotMadeIsReportedAndNothingIsLeft)
{
    const struct
    {
        const char *what;
        int id;
    } cases[] = {
        {"the frame", 0},
        {"answer 1", Form1::answerId(1)},
        {"answer 4", Form1::answerId(4)},
        {"the bar", Form1::progressId},
        {"the question", Form1::labelId},
        {"Начнём!", Form1::startId},
        {"Остановка", Form1::stopId},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const int before = threadWindows();
        BoxAnswerer boxes(
            [](const BoxAnswerer::Seen &seen) { BoxAnswerer::press(seen.box, IDOK); });
        {
            const RefusedCreation refused(c.id);
            ASSERT_TRUE(refused.installed());
            Form1 form(GetModuleHandleW(nullptr), fastTick);
            EXPECT_FALSE(form.isCreated());
            EXPECT_EQ(form.handle(), nullptr);
            EXPECT_EQ(threadWindows(), before);
            pumpUntil([] { return false; }, 3 * fastTick);
        }
        // Nothing ticks or asks: no box opened.
        EXPECT_EQ(boxes.seen().size(), 0u);
    }
    // All made, none reported.
    const RefusedCreation none(-1);
    Form1 form(GetModuleHandleW(nullptr));
    EXPECT_TRUE(form.isCreated());
    EXPECT_TRUE(IsWindow(form.handle()));
}

// The report: a box in Russian and in English, with Windows' number, and status 1.
TEST(Win32Creation, TheFailureIsSaidInBothLanguages)
{
    BoxAnswerer boxes([](const BoxAnswerer::Seen &seen) { BoxAnswerer::press(seen.box, IDOK); });
    EXPECT_EQ(reportStartFailure(ERROR_NOT_ENOUGH_MEMORY), 1);
    ASSERT_EQ(boxes.seen().size(), 1u);
    const std::wstring &text = boxes.seen()[0].text;
    EXPECT_EQ(boxes.seen()[0].title, L"Смекалон");
    EXPECT_TRUE(boxes.seen()[0].icon);
    EXPECT_NE(text.find(L"Смекалон не может открыть своё окно"), std::wstring::npos)
        << toUtf8(text);
    EXPECT_NE(text.find(L"Smekalon cannot open its window"), std::wstring::npos) << toUtf8(text);
    EXPECT_NE(text.find(L"(ошибка 8)"), std::wstring::npos) << toUtf8(text);
    EXPECT_NE(text.find(L"(error 8)"), std::wstring::npos) << toUtf8(text);
}

// A box Windows would not make (the desktop's memory used up) still says what it had to say:
// in Windows' own message box, with the same text and title, OK alone and no icon.
TEST(Win32Creation, AMessageBoxNotMadeIsShownAsWindowsOwn)
{
    const struct
    {
        std::wstring text;
        std::wstring title;
    } cases[] = {
        {L"Время закончилось", L""},
        {toUtf16(resultMessage("Иван Петров", 7)), L"Результат"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(toUtf8(c.text));
        BoxAnswerer boxes(
            [](const BoxAnswerer::Seen &seen) { BoxAnswerer::press(seen.box, IDOK); });
        const RefusedCreation refused(-1, 1);
        ASSERT_TRUE(refused.installed());
        MessageDialog(c.text, c.title).exec(GetModuleHandleW(nullptr), nullptr);
        ASSERT_EQ(boxes.seen().size(), 1u) << "the message was lost";
        EXPECT_EQ(boxes.seen()[0].text, c.text);
        EXPECT_EQ(boxes.seen()[0].title, c.title);
        EXPECT_EQ(boxes.seen()[0].buttons, std::vector<std::wstring>{L"OK"});
        EXPECT_FALSE(boxes.seen()[0].icon);
    }
}

// A prompt Windows would not make asked nothing: the name typed at the one before stays, and
// the countdown goes on.
TEST_F(Win32Form, APromptNotMadeKeepsTheNameTypedBefore)
{
    BoxAnswerer boxes(BoxAnswerer::acceptingWithName(L"Пётр"));
    open();
    press(item(Form1::startId));
    ASSERT_TRUE(pumpUntil([&] { return boxes.seen().size() == 1; }));
    press(item(Form1::stopId));
    {
        const RefusedCreation refused(-1, 1);
        ASSERT_TRUE(refused.installed());
        press(item(Form1::startId));
        EXPECT_EQ(boxes.seen().size(), 1u);
    }
    const std::int16_t q = form->controller().q;
    EXPECT_TRUE(pumpUntil([&] { return form->controller().q > q; }))
        << "the countdown did not go on";
    for (int i = 0; i < 10; ++i)
        clickAt(answerAt[1]);
    ASSERT_TRUE(pumpUntil([&] { return closed(); }));
    EXPECT_EQ(boxes.messageTexts().back(), toUtf16(resultMessage("Пётр", 3)));
}

// Start pressed again and again while the countdown runs, its prompt answered either way at
// once, the presses 4 ms apart near each tick's deadline (faster than a window's timer can
// fire): each press finds the timer set for the tick due and leaves it alone, and every tick
// comes at its deadline. The clock is the test's: the verdict is the same on any machine.
TEST_F(Win32Form, StartPressedAgainAndAgainLeavesTheCountdownsTimerAlone)
{
    constexpr std::int64_t tick = std::int64_t{QuizController::tickMilliseconds} * 1000;
    constexpr std::int64_t gap = 4'000;
    WindowsTimer timer;
    std::int64_t timedOutAt = -1;
    int prompts = 0;
    BoxAnswerer boxes([&](const BoxAnswerer::Seen &seen) {
        if (!seen.prompt) {
            timedOutAt = timer.now;
            BoxAnswerer::press(seen.box, IDOK);
            return;
        }
        if (++prompts % 2)
            BoxAnswerer::type(seen.box, L"Иван");
        BoxAnswerer::press(seen.box, prompts % 2 ? IDOK : IDCANCEL);
    });
    form = std::make_unique<Form1>(GetModuleHandleW(nullptr), QuizController::tickMilliseconds,
                                   nullptr, timer.system());
    form->setQuitWhenClosed(false);
    form->show(SW_SHOWNORMAL);
    // The timer's firing, as Windows would deliver it now, if it is due.
    const auto fire = [&] {
        if (!timer.takeDue())
            return false;
        SendMessageW(window(), WM_TIMER, CountdownTimer::id, 0);
        return true;
    };

    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(testing::Message() << "tick " << k);
        timer.now = k * tick - 3 * gap;
        for (int presses = 0; presses < 10; ++presses, timer.now += gap) {
            press(item(Form1::startId));
            if (fire())
                break;
        }
        EXPECT_EQ(form->controller().q, k);
        EXPECT_EQ(timer.now, k * tick) << "the tick came late";
    }
    EXPECT_EQ(prompts, 20);
    EXPECT_EQ(timer.restarts, 0) << "Start set the running countdown's timer again";

    // Paused, Start switches it on afresh: the timer is set then, a whole tick ahead.
    timer.now += 50'000;
    press(item(Form1::stopId));
    EXPECT_FALSE(timer.set);
    timer.now += 1'000'000;
    const std::int64_t resumed = timer.now;
    press(item(Form1::startId));
    ASSERT_TRUE(timer.set);
    EXPECT_EQ(timer.due, resumed + tick);

    // The question times out at its hundredth tick, when it would have without the presses.
    for (int firings = 0; timedOutAt < 0 && firings < 200; ++firings) {
        timer.now = timer.due;
        fire();
    }
    EXPECT_EQ(timedOutAt, resumed + (100 - 5) * tick);
    EXPECT_EQ(form->controller().k, 1);
    EXPECT_EQ(timer.restarts, 0);
}

// An answer's caption is shown as the bank has it: an ampersand is a character, not the mark of a
// mnemonic (which would hide it, underline the next letter and make Alt+letter press it).
TEST_F(Win32Form, AnAmpersandInACaptionIsShownAsTyped)
{
    open();
    form->setAnswerCaption(2, "R&D & Co");
    EXPECT_EQ(windowText(item(Form1::answerId(2))), L"R&&D && Co");
}

// The focus memory notes only the window's own controls: a time-out box over the prompt finds
// the focus in the prompt's field, which is gone once the prompt is; the focus goes back to the
// control that had it before the prompt.
TEST_F(Win32Form, AfterATimeOutOverThePromptTheFocusIsBackWhereItWas)
{
    HWND prompt = nullptr;
    BoxAnswerer boxes(
        BoxAnswerer::keepingThePromptOpen(&prompt, [&](const BoxAnswerer::Seen &seen) {
            BoxAnswerer::press(seen.box, IDOK);
            BoxAnswerer::press(prompt, IDCANCEL);
        }));
    open(fastTick);
    SetForegroundWindow(window());
    SetFocus(item(Form1::startId));
    press(item(Form1::startId)); // returns once the prompt has gone
    ASSERT_EQ(boxes.seen().size(), 2u);
    ASSERT_EQ(boxes.seen()[1].text, L"Время закончилось");
    pumpUntil([] { return false; }, 50);
    EXPECT_EQ(GetFocus(), item(Form1::startId))
        << "the focus is on control " << GetDlgCtrlID(GetFocus());
}

// Pixels of the dotted focus rectangle's top line, as the window draws the focused answer in
// the given state, in the button face colour or not.
int focusLinePixels(HWND window, HWND button, UINT state)
{
    const Capture capture(button);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(button));
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = state;
    item.hwndItem = button;
    item.hDC = capture.dc();
    item.rcItem = capture.rect();
    SendMessageW(window, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    // Inside the focus frame and the button's edge, well away from the centred caption.
    int marked = 0;
    for (int x = 10; x < capture.width() - 10; ++x)
        marked += capture.pixel(x, 4) != GetSysColor(COLOR_BTNFACE);
    return marked;
}

// The focused answer shows the focus rectangle while keyboard cues are on, and hides it when
// Windows hides them (until the keyboard is used), as standard buttons do.
TEST_F(Win32Form, TheFocusRectangleFollowsTheKeyboardCues)
{
    open();
    const HWND button = item(Form1::answerId(1));
    EXPECT_GT(focusLinePixels(window(), button, ODS_FOCUS), 20) << "cues on: no focus rectangle";
    EXPECT_EQ(focusLinePixels(window(), button, ODS_FOCUS | ODS_NOFOCUSRECT), 0)
        << "cues hidden: a focus rectangle";
    EXPECT_EQ(focusLinePixels(window(), button, 0), 0) << "not focused: a focus rectangle";
}

// The system's colours as a test sets them, as they were again afterwards.
class SystemColour
{
public:
    SystemColour(int element, COLORREF colour)
        : m_element(element)
        , m_was(GetSysColor(element))
    {
        SetSysColors(1, &m_element, &colour);
    }
    ~SystemColour() { SetSysColors(1, &m_element, &m_was); }
    SystemColour(const SystemColour &) = delete;
    SystemColour &operator=(const SystemColour &) = delete;

private:
    int m_element;
    COLORREF m_was;
};

COLORREF barShadeOf(COLORREF background)
{
    const Rgb fill =
        barShade({GetRValue(background), GetGValue(background), GetBValue(background)});
    return RGB(fill.red, fill.green, fill.blue);
}

// The bar's fill is worked out from the title colour: when the desktop's colours change, it is
// worked out again from the new ones.
TEST_F(Win32Form, TheBarsColourFollowsTheDesktopsColours)
{
    open();
    const HWND bar = item(Form1::progressId);
    const auto barColour = [&] {
        return static_cast<COLORREF>(SendMessageW(bar, PBM_GETBARCOLOR, 0, 0));
    };
    const COLORREF before = GetSysColor(COLOR_ACTIVECAPTION);
    EXPECT_EQ(barColour(), barShadeOf(before));
    for (const COLORREF title : {RGB(200, 30, 30), RGB(10, 10, 40), RGB(240, 240, 200)}) {
        SCOPED_TRACE(title);
        const SystemColour changed(COLOR_ACTIVECAPTION, title);
        pumpUntil([] { return false; }, 50); // the change's message reaches the window
        ASSERT_EQ(GetSysColor(COLOR_ACTIVECAPTION), title);
        EXPECT_EQ(barColour(), barShadeOf(title));
    }
    pumpUntil([] { return false; }, 50);
    EXPECT_EQ(barColour(), barShadeOf(before));
}

} // namespace
