// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form1.h"

#include "annotations.h"
#include "answertexts.h"
#include "dpi.h"
#include "focusring.h"
#include "formlayout.h"
#include "messagedialog.h"
#include "namedialog.h"
#include "painting.h"
#include "resources.h"
#include "utf16.h"
#include "windowclass.h"
#include "windowfit.h"

#include <objbase.h>

#include <utility>

namespace {

constexpr DWORD windowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX |
                              WS_MAXIMIZEBOX | WS_THICKFRAME | WS_CLIPCHILDREN;
constexpr DWORD windowExStyle = WS_EX_CONTROLPARENT;
const WindowFit fitting(windowStyle, windowExStyle);

} // namespace

Form1::Form1(HINSTANCE instance, int tickMilliseconds, IAccPropServices *accessibility,
             CountdownTimer::System timer)
    : m_comReady(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
    , m_instance(instance)
    , m_countdown(tickMilliseconds, std::move(timer))
{
    const wchar_t *className = registerWindowClass(instance, windowProc);
    m_backdrop = static_cast<HBITMAP>(
        LoadImageW(instance, MAKEINTRESOURCEW(IDB_BACKDROP), IMAGE_BITMAP, 0, 0, 0));
    m_window = CreateWindowExW(windowExStyle, className, toUtf16(formLayout::title).c_str(),
                               windowStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, nullptr, nullptr, instance, this);
    // A window without one of its controls would answer nothing: none at all instead, and the
    // caller says so.
    if (!m_window || !m_controls.create(m_window, instance, firstControlId)) {
        m_creationError = GetLastError();
        if (m_window) {
            m_quitWhenClosed = false;
            DestroyWindow(m_window);
        }
        m_window = nullptr;
        return;
    }
    m_created = true;
    for (int n = 1; n <= formLayout::answerCount; ++n)
        m_clicks.attach(m_controls.answer(n));
    applyDpi(dpiOf(m_window));

    // For screen readers: the question is announced as it changes, each answer says its place.
    m_annotations = std::make_unique<Annotations>(accessibility);
    m_annotations->markLiveRegion(m_controls.label());
    for (int n = 1; n <= formLayout::answerCount; ++n)
        m_annotations->setDescription(m_controls.answer(n), toUtf16(answerPlace(n)));
    m_annotations->setName(m_controls.progress(), L"Время");

    // Load: question 0 and its countdown are there before the window first shows.
    m_controller.onLoad();
}

Form1::~Form1()
{
    if (IsWindow(m_window)) {
        m_quitWhenClosed = false;
        DestroyWindow(m_window);
    }
    DeleteObject(m_backdrop);
    m_annotations.reset();
    if (m_comReady)
        CoUninitialize();
}

void Form1::show(int showCommand)
{
    ShowWindow(m_window, showCommand);
    UpdateWindow(m_window);
    SetFocus(m_controls.answer(1));
    Annotations::announce(m_controls.label());
}

void Form1::applyDpi(UINT dpi)
{
    m_dpi = dpi;
    fitting.fit(m_window, dpi);
    layOut();
}

void Form1::layOut()
{
    RECT client;
    GetClientRect(m_window, &client);
    const formLayout::Size size{client.right, client.bottom};
    m_scale = formLayout::fillScale(size);
    m_controls.place(m_scale, size);
    InvalidateRect(m_window, nullptr, TRUE);
}

LRESULT CALLBACK Form1::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto *self =
            static_cast<Form1 *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->m_window = window;
    }
    auto *self = reinterpret_cast<Form1 *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->onMessage(message, wParam, lParam)
                : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Form1::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && lParam)
            onCommand(LOWORD(wParam));
        return 0;
    case WM_TIMER:
        if (wParam == CountdownTimer::id)
            onTimer();
        return 0;
    case WM_SYSCOLORCHANGE:
        // The desktop's colours changed: the background follows, and the bar with it.
        m_controls.followSystemColors(wParam, lParam);
        InvalidateRect(m_window, nullptr, TRUE);
        return 0;
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(m_window, &client);
        const formLayout::Rect form = formLayout::formPlace(m_scale, {client.right, client.bottom});
        paintBackground(m_window, reinterpret_cast<HDC>(wParam), m_backdrop, m_scale,
                        {form.left, form.top});
        return 1;
    }
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED)
            layOut();
        return 0;
    case WM_GETMINMAXINFO: {
        const SIZE smallest = fitting.smallest(m_window, m_dpi);
        reinterpret_cast<MINMAXINFO *>(lParam)->ptMinTrackSize = {smallest.cx, smallest.cy};
        return 0;
    }
    case WM_SETTINGCHANGE:
        if (wParam == SPI_SETWORKAREA)
            applyDpi(m_dpi);
        return DefWindowProcW(m_window, message, wParam, lParam);
    case WM_DISPLAYCHANGE:
        applyDpi(dpiOf(m_window));
        return DefWindowProcW(m_window, message, wParam, lParam);
    case WM_NOTIFY: {
        const auto *header = reinterpret_cast<const NMHDR *>(lParam);
        if (header->code == NM_CUSTOMDRAW &&
            (header->idFrom == startId || header->idFrom == stopId))
            return customDrawFocusRing(*reinterpret_cast<const NMCUSTOMDRAW *>(lParam),
                                       formLayout::focusRingWidth(m_scale));
        return DefWindowProcW(m_window, message, wParam, lParam);
    }
    case WM_DPICHANGED: {
        const RECT *suggested = reinterpret_cast<const RECT *>(lParam);
        SetWindowPos(m_window, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        applyDpi(HIWORD(wParam));
        return 0;
    }
    case WM_DRAWITEM:
        drawAnswerButton(*reinterpret_cast<const DRAWITEMSTRUCT *>(lParam), m_controls.answerFont(),
                         formLayout::focusRingWidth(m_scale));
        return TRUE;
    case WM_ACTIVATE:
        // The focus goes back to the control that had it, not to the frame.
        if (LOWORD(wParam) == WA_INACTIVE) {
            m_focus.remember(m_window);
        } else if (!HIWORD(wParam)) {
            m_focus.restore(m_controls.answer(1));
            return 0;
        }
        return DefWindowProcW(m_window, message, wParam, lParam);
    case WM_SETFOCUS:
        m_focus.restore(m_controls.answer(1));
        return 0;
    case WM_CLOSE:
        // The participant's close goes the same way as the controller's.
        closeWhenIdle();
        return 0;
    case IdleClose::message:
        // Never under a running handler: it returns to a live window. The last one to return
        // posts this again.
        if (m_close.idle())
            DestroyWindow(m_window);
        return 0;
    case WM_DESTROY:
        // Its controls still exist here: their annotations go first.
        if (m_annotations)
            m_annotations->clear();
        // A window that has gone delivers no more ticks.
        m_countdown.stop(m_window);
        if (m_quitWhenClosed)
            PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(m_window, message, wParam, lParam);
    }
}

void Form1::onCommand(int id)
{
    const IdleClose::Running running(m_close);
    const int n = id - firstControlId + 1;
    if (n >= 1 && n <= formLayout::answerCount)
        m_controller.onAnswer(static_cast<std::int16_t>(n));
    else if (id == startId)
        m_controller.onStart();
    else if (id == stopId)
        m_controller.onStop();
}

void Form1::onTimer()
{
    if (m_countdown.fired(m_window)) {
        const IdleClose::Running running(m_close);
        m_controller.onTick();
    }
}

void Form1::closeWhenIdle()
{
    m_close.ask(m_window);
    // The prompt may be open, in the participant's close or when the countdown ran out under
    // it: it ends as Cancel would.
    if (m_prompt)
        m_prompt->reject();
}

HWND Form1::topEnabledWindow() const
{
    // A box owned by the main window would enable it again when it closes, under an open
    // prompt; owned by the prompt, it leaves the window as the prompt keeps it.
    return m_prompt && m_prompt->handle() ? m_prompt->handle() : m_window;
}

void Form1::showQuestionText(const std::string &text)
{
    SetWindowTextW(m_controls.label(), toUtf16(text).c_str());
    // Once a question: the controller shows each question once, and ticks never come here.
    // Question 0 is shown at load, before the window is: it is announced as the window shows.
    if (IsWindowVisible(m_window))
        Annotations::announce(m_controls.label());
}

void Form1::setAnswerCaption(std::int16_t n, const std::string &text)
{
    m_controls.setAnswerCaption(n, text);
}

void Form1::setTimerEnabled(bool enabled)
{
    if (enabled)
        m_countdown.start(m_window);
    else
        m_countdown.stop(m_window);
}

void Form1::setProgress(float value)
{
    m_controls.setProgress(value);
}

void Form1::showMessage(const std::string &text, const std::string &title)
{
    // Noted before the box takes the focus, which may leave the window with none.
    m_focus.remember(m_window);
    MessageDialog(toUtf16(text), toUtf16(title)).exec(m_instance, topEnabledWindow());
}

std::string Form1::askText(const std::string &prompt, const std::string &title)
{
    m_focus.remember(m_window);
    NameDialog dialog(toUtf16(prompt), toUtf16(title));
    m_prompt = &dialog;
    const std::wstring text = dialog.exec(m_instance, m_window);
    m_prompt = nullptr;
    return toUtf8(text);
}

void Form1::closeWindow()
{
    closeWhenIdle();
}
