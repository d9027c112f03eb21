// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form1.h"

#include "annotations.h"
#include "dpi.h"
#include "formlayout.h"
#include "utf16.h"
#include "windowclass.h"

#include <optional>
#include <utility>

Form1::Form1(HINSTANCE instance, int tickMilliseconds, IAccPropServices *accessibility,
             CountdownTimer::System timer)
    : m_look(instance, m_controls, m_frame, firstControlId)
    , m_countdown(tickMilliseconds, std::move(timer))
    , m_boxes(instance)
{
    m_window = CreateWindowExW(FrameSizing::exStyle, registerWindowClass(instance, procedure),
                               toUtf16(formLayout::title).c_str(), FrameSizing::style,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                               nullptr, instance, static_cast<WindowMessages *>(this));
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
    m_frame.applyDpi(m_window, dpiOf(m_window));

    // For screen readers: made now where one runs; otherwise when one first asks, before it
    // is answered, so that a start nobody listens to loads neither COM nor the service.
    if (accessibility || ScreenReaderWatch::readerRunning())
        annotate(accessibility);
    else
        m_readerWatch.watch(m_window);

    // Load: question 0 and its countdown are there before the window first shows.
    m_controller.onLoad();
}

Form1::~Form1()
{
    if (IsWindow(m_window)) {
        m_quitWhenClosed = false;
        DestroyWindow(m_window);
    }
}

void Form1::show(int showCommand)
{
    ShowWindow(m_window, showCommand);
    UpdateWindow(m_window);
    SetFocus(m_controls.answer(1));
    Annotations::announce(m_controls.label());
}

LRESULT Form1::onMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The frame's size, the window's drawing, its focus and its close held back each answer
    // their own messages.
    if (const auto sized = m_frame.onMessage(window, message, wParam, lParam))
        return *sized;
    if (const auto drawn = m_look.onMessage(window, message, wParam, lParam))
        return *drawn;
    if (const auto focused =
            m_focus.onMessage(window, m_controls.answer(1), message, wParam, lParam))
        return *focused;
    if (const auto closing = m_close.onMessage(window, message))
        return *closing;
    switch (message) {
    case WM_NCCREATE:
        // Known from here on: the messages of the window's making need it already.
        m_window = window;
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_COMMAND:
        onCommand(wParam, lParam);
        return 0;
    case WM_TIMER:
        onTimer(wParam);
        return 0;
    case ScreenReaderWatch::askedMessage:
        annotate(nullptr);
        return 0;
    case WM_CLOSE:
        // The participant's close goes the same way as the controller's.
        closeWhenIdle();
        return 0;
    case WM_DESTROY:
        onDestroy();
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

void Form1::onCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) != BN_CLICKED || !lParam)
        return;
    const IdleClose::Running running(m_close);
    const int id = LOWORD(wParam);
    const int n = id - firstControlId + 1;
    if (n >= 1 && n <= formLayout::answerCount)
        m_controller.onAnswer(static_cast<std::int16_t>(n));
    else if (id == startId)
        m_controller.onStart();
    else if (id == stopId)
        m_controller.onStop();
}

void Form1::onTimer(WPARAM wParam)
{
    if (wParam == CountdownTimer::id && m_countdown.fired(m_window)) {
        const IdleClose::Running running(m_close);
        m_controller.onTick();
    }
}

void Form1::onDestroy()
{
    m_readerWatch.stop();
    // Its controls still exist here: their annotations go first.
    if (m_annotations)
        m_annotations->clear();
    // A window that has gone delivers no more ticks.
    m_countdown.stop(m_window);
    if (m_quitWhenClosed)
        PostQuitMessage(0);
}

void Form1::closeWhenIdle()
{
    m_close.ask(m_window);
    // The prompt may be open, in the participant's close or when the countdown ran out under
    // it: it ends as Cancel would.
    m_boxes.rejectPrompt();
}

void Form1::annotate(IAccPropServices *accessibility)
{
    if (m_annotations)
        return;
    m_readerWatch.stop();
    if (!accessibility)
        m_com.emplace();
    m_annotations = std::make_unique<Annotations>(accessibility);
    m_annotations->annotate(m_controls);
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
    m_boxes.showMessage(m_window, toUtf16(text), toUtf16(title));
}

std::optional<std::string> Form1::askText(const std::string &prompt, const std::string &title)
{
    m_focus.remember(m_window);
    const std::optional<std::wstring> text =
        m_boxes.askText(m_window, toUtf16(prompt), toUtf16(title));
    if (!text)
        return std::nullopt;
    return toUtf8(*text);
}

void Form1::closeWindow()
{
    closeWhenIdle();
}
