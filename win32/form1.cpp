// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form1.h"

#include "annotations.h"
#include "dpi.h"
#include "formlayout.h"
#include "painting.h"
#include "resources.h"
#include "utf16.h"

#include <commctrl.h>
#include <objbase.h>
#include <uxtheme.h>

#include <cmath>

namespace {

constexpr wchar_t className[] = L"SmekalonForm1";
constexpr UINT_PTR timerId = 1;
// Posted by closeWindow: the window goes once no handler of it is running any more.
constexpr UINT closeMessage = WM_APP + 1;
constexpr DWORD windowStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD windowExStyle = WS_EX_CONTROLPARENT;

// Places in the layout table.
constexpr int answerCount = 4;
constexpr int progressIndex = 4;
constexpr int labelIndex = 5;
constexpr int startIndex = 6;
constexpr int stopIndex = 7;

std::int64_t nowMicroseconds()
{
    LARGE_INTEGER frequency;
    LARGE_INTEGER counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return counter.QuadPart / frequency.QuadPart * 1'000'000 +
           counter.QuadPart % frequency.QuadPart * 1'000'000 / frequency.QuadPart;
}

// A button's caption as typed: an ampersand is a character, not a mnemonic.
std::wstring literalCaption(const std::string &text)
{
    std::wstring caption;
    for (wchar_t c : toUtf16(text)) {
        caption += c;
        if (c == L'&')
            caption += L'&';
    }
    return caption;
}

} // namespace

// Counts the controller operations in progress while one runs; the last to return lets a close
// that was asked for under it go ahead.
class Form1::Running
{
public:
    explicit Running(Form1 &form)
        : m_form(form)
    {
        ++m_form.m_handlersRunning;
    }
    ~Running()
    {
        --m_form.m_handlersRunning;
        m_form.closeIfAsked();
    }
    Running(const Running &) = delete;
    Running &operator=(const Running &) = delete;

private:
    Form1 &m_form;
};

Form1::Form1(HINSTANCE instance, int tickMilliseconds, IAccPropServices *accessibility)
    : m_comReady(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
    , m_instance(instance)
    , m_schedule(std::int64_t{tickMilliseconds} * 1000)
{
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                        ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_SMEKALON));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = className;
    RegisterClassExW(&windowClass); // fails harmlessly when a window made it already

    m_backdrop = static_cast<HBITMAP>(
        LoadImageW(instance, MAKEINTRESOURCEW(IDB_BACKDROP), IMAGE_BITMAP, 0, 0, 0));
    m_window = CreateWindowExW(windowExStyle, className, toUtf16(formLayout::title).c_str(),
                               windowStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, nullptr, nullptr, instance, this);
    createControls();
    applyDpi(dpiOf(m_window));

    // For screen readers: the question is announced as it changes, each answer says its place.
    m_annotations = std::make_unique<Annotations>(accessibility);
    m_annotations->markLiveRegion(control(labelIndex));
    for (int n = 1; n <= answerCount; ++n)
        m_annotations->setDescription(control(n - 1), std::to_wstring(n) + L" из 4");
    m_annotations->setName(control(progressIndex), L"Время");

    // Load: question 0 and its countdown are there before the window first shows.
    m_controller.onLoad();
}

Form1::~Form1()
{
    if (IsWindow(m_window)) {
        m_quitWhenClosed = false;
        DestroyWindow(m_window);
    }
    DeleteObject(m_answerFont);
    DeleteObject(m_labelFont);
    DeleteObject(m_backdrop);
    m_annotations.reset();
    if (m_comReady)
        CoUninitialize();
}

void Form1::show(int showCommand)
{
    ShowWindow(m_window, showCommand);
    UpdateWindow(m_window);
    SetFocus(control(0));
    Annotations::announce(control(labelIndex));
}

void Form1::createControls()
{
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const formLayout::Control &place = formLayout::controls[i];
        const int index = static_cast<int>(i);
        const wchar_t *windowClass = WC_BUTTONW;
        DWORD style = WS_CHILD | WS_VISIBLE;
        switch (place.kind) {
        case formLayout::Kind::ProgressBar:
            windowClass = PROGRESS_CLASSW;
            break;
        case formLayout::Kind::Label:
            // Centred and wrapped; the text as given, ampersands included.
            windowClass = WC_STATICW;
            style |= SS_CENTER | SS_NOPREFIX | SS_EDITCONTROL | WS_BORDER;
            break;
        case formLayout::Kind::AnswerButton:
            // Drawn by the window in the button face colour, so that no theme lights them up
            // under the mouse.
            style |= BS_OWNERDRAW | WS_TABSTOP;
            break;
        case formLayout::Kind::CommandButton:
            style |= BS_PUSHBUTTON | WS_TABSTOP;
            break;
        }
        // Created in tab order, which is the order Tab follows.
        m_controls[i] = CreateWindowExW(
            0, windowClass, toUtf16(place.text).c_str(), style, 0, 0, 0, 0, m_window,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(firstControlId + index)), m_instance,
            nullptr);
    }
    SendMessageW(control(progressIndex), PBM_SETRANGE32, 0, formLayout::progressMaximum);
    SendMessageW(control(progressIndex), PBM_SETPOS, 0, 0);
    // Drawn without visual styles, which would ignore the bar's colour (an empty name does not
    // switch them off everywhere; a blank one does).
    SetWindowTheme(control(progressIndex), L" ", L" ");
    SendMessageW(control(progressIndex), PBM_SETBARCOLOR, 0, static_cast<LPARAM>(barColor()));
}

void Form1::applyDpi(UINT dpi)
{
    m_dpi = dpi;
    const auto scale = [dpi](int pixels) { return scaled(pixels, dpi); };
    RECT frame{0, 0, scale(formLayout::clientWidth), scale(formLayout::clientHeight)};
    adjustForDpi(&frame, windowStyle, windowExStyle, dpi);
    SetWindowPos(m_window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    const HFONT oldAnswerFont = m_answerFont;
    const HFONT oldLabelFont = m_labelFont;
    // The buttons share one size of text, the label has its own.
    m_answerFont = quizFont(formLayout::first(formLayout::Kind::AnswerButton).points, dpi);
    m_labelFont = quizFont(formLayout::first(formLayout::Kind::Label).points, dpi);
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const formLayout::Control &place = formLayout::controls[i];
        MoveWindow(m_controls[i], scale(place.left), scale(place.top), scale(place.width),
                   scale(place.height), TRUE);
        if (place.points > 0) {
            const HFONT font = place.kind == formLayout::Kind::Label ? m_labelFont : m_answerFont;
            SendMessageW(m_controls[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        }
    }
    DeleteObject(oldAnswerFont);
    DeleteObject(oldLabelFont);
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
        if (wParam == timerId)
            onTimer();
        return 0;
    case WM_SYSCOLORCHANGE:
        // The desktop's colours changed: the background follows, and the bar with it. Common
        // controls hear of it only from their top-level window.
        SendMessageW(control(progressIndex), WM_SYSCOLORCHANGE, wParam, lParam);
        SendMessageW(control(progressIndex), PBM_SETBARCOLOR, 0, static_cast<LPARAM>(barColor()));
        InvalidateRect(m_window, nullptr, TRUE);
        return 0;
    case WM_ERASEBKGND:
        paintBackground(m_window, reinterpret_cast<HDC>(wParam), m_backdrop, m_dpi);
        return 1;
    case WM_DPICHANGED: {
        const RECT *suggested = reinterpret_cast<const RECT *>(lParam);
        SetWindowPos(m_window, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        applyDpi(HIWORD(wParam));
        return 0;
    }
    case WM_DRAWITEM:
        drawAnswerButton(*reinterpret_cast<const DRAWITEMSTRUCT *>(lParam), m_answerFont);
        return TRUE;
    case WM_ACTIVATE:
        // As a dialog does: the focus goes back to the control that had it, not to the frame,
        // so that Space and Enter go on pressing buttons after a box or the prompt.
        if (LOWORD(wParam) == WA_INACTIVE) {
            rememberFocus();
        } else if (!HIWORD(wParam)) {
            restoreFocus();
            return 0;
        }
        return DefWindowProcW(m_window, message, wParam, lParam);
    case WM_SETFOCUS:
        restoreFocus();
        return 0;
    case WM_CLOSE:
        // The participant's close goes the same way as the controller's.
        closeWhenIdle();
        return 0;
    case closeMessage:
        // Never under a running handler: it returns to a live window. The last one to return
        // posts this again.
        if (m_handlersRunning == 0)
            DestroyWindow(m_window);
        return 0;
    case WM_DESTROY:
        // Its controls still exist here: their annotations go first.
        m_annotations->clear();
        // A window that has gone delivers no more ticks.
        KillTimer(m_window, timerId);
        m_timerOn = false;
        if (m_quitWhenClosed)
            PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(m_window, message, wParam, lParam);
    }
}

void Form1::onCommand(int id)
{
    Running running(*this);
    const int index = id - firstControlId;
    if (index >= 0 && index < answerCount)
        m_controller.onAnswer(static_cast<std::int16_t>(index + 1));
    else if (index == startIndex)
        m_controller.onStart();
    else if (index == stopIndex)
        m_controller.onStop();
}

void Form1::onTimer()
{
    if (!m_timerOn)
        return;
    const TickSchedule::Step step = m_schedule.fired(nowMicroseconds());
    // Re-armed first: the tick may switch the countdown off, or open a box.
    SetTimer(m_window, timerId, step.delayMilliseconds, nullptr);
    if (step.tick) {
        Running running(*this);
        m_controller.onTick();
    }
}

void Form1::closeWhenIdle()
{
    m_closeAsked = true;
    // The prompt may be open, in the participant's close or when the countdown ran out under
    // it: it ends as Cancel would.
    if (m_prompt)
        m_prompt->reject();
    closeIfAsked();
}

void Form1::closeIfAsked()
{
    if (m_closeAsked && m_handlersRunning == 0)
        PostMessageW(m_window, closeMessage, 0, 0);
}

void Form1::rememberFocus()
{
    const HWND focus = GetFocus();
    if (focus && IsChild(m_window, focus))
        m_lastFocus = focus;
}

void Form1::restoreFocus()
{
    SetFocus(m_lastFocus && IsWindow(m_lastFocus) ? m_lastFocus : control(0));
}

HWND Form1::topEnabledWindow() const
{
    // A box owned by the main window would enable it again when it closes, under an open
    // prompt; owned by the prompt, it leaves the window as the prompt keeps it.
    return m_prompt && m_prompt->handle() ? m_prompt->handle() : m_window;
}

void Form1::showQuestionText(const std::string &text)
{
    SetWindowTextW(control(labelIndex), toUtf16(text).c_str());
    // Once a question: the controller shows each question once, and ticks never come here.
    // Question 0 is shown at load, before the window is: it is announced as the window shows.
    if (IsWindowVisible(m_window))
        Annotations::announce(control(labelIndex));
}

void Form1::setAnswerCaption(std::int16_t n, const std::string &text)
{
    SetWindowTextW(control(n - 1), literalCaption(text).c_str());
}

void Form1::setTimerEnabled(bool enabled)
{
    m_timerOn = enabled;
    if (enabled)
        SetTimer(m_window, timerId, m_schedule.start(nowMicroseconds()), nullptr);
    else
        KillTimer(m_window, timerId);
}

void Form1::setProgress(float value)
{
    SendMessageW(control(progressIndex), PBM_SETPOS, static_cast<WPARAM>(std::lround(value)), 0);
}

void Form1::showMessage(const std::string &text, const std::string &title)
{
    // Noted before the box takes the focus, which may leave the window with none.
    rememberFocus();
    MessageBoxW(topEnabledWindow(), toUtf16(text).c_str(), toUtf16(title).c_str(), MB_OK);
}

std::string Form1::askText(const std::string &prompt, const std::string &title)
{
    rememberFocus();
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
