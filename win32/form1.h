// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WIN32_FORM1_H
#define WIN32_FORM1_H

#include "answerclicks.h"
#include "comapartment.h"
#include "countdowntimer.h"
#include "focusmemory.h"
#include "formcontrols.h"
#include "formlook.h"
#include "framesizing.h"
#include "idleclose.h"
#include "modalboxes.h"
#include "quizcontroller.h"
#include "quizview.h"
#include "screenreaderwatch.h"
#include "windowmessages.h"

#include <windows.h>

#include <memory>
#include <optional>

class Annotations;
struct IAccPropServices;

// The quiz's only window, on Windows' own controls. It relays clicks and ticks to the
// controller and shows what the controller tells it; it makes no decision of its own.
class Form1 : public QuizView, private WindowMessages
{
public:
    // Control identifiers: the answer buttons are 1001 to 1004, then the rest of the layout
    // table in its order.
    static constexpr int firstControlId = 1001;
    static constexpr int answerId(int n) { return firstControlId + n - 1; }
    static constexpr int progressId = firstControlId + FormControls::progressIndex;
    static constexpr int labelId = firstControlId + FormControls::labelIndex;
    static constexpr int startId = firstControlId + FormControls::startIndex;
    static constexpr int stopId = firstControlId + FormControls::stopIndex;

    // accessibility: the annotation service screen readers read, used at once; null for the
    // system's own, loaded (with COM) only once a screen reader runs or asks.
    // timer: the countdown's clock and timer, a test's in place of the system's.
    explicit Form1(HINSTANCE instance, int tickMilliseconds = QuizController::tickMilliseconds,
                   IAccPropServices *accessibility = nullptr,
                   CountdownTimer::System timer = CountdownTimer::windows());
    ~Form1() override;
    Form1(const Form1 &) = delete;
    Form1 &operator=(const Form1 &) = delete;

    HWND handle() const { return m_window; }
    // False when Windows did not make the window or one of its controls: the window is gone
    // again and the quiz cannot run. Then the error Windows gave, 0 if it gave none.
    bool isCreated() const { return m_created; }
    DWORD creationError() const { return m_creationError; }
    const QuizController &controller() const { return m_controller; }
    // Whether the window ends the program's message loop when it is gone.
    void setQuitWhenClosed(bool quit) { m_quitWhenClosed = quit; }
    void show(int showCommand);

    void showQuestionText(const std::string &text) override;
    void setAnswerCaption(std::int16_t n, const std::string &text) override;
    void setTimerEnabled(bool enabled) override;
    void setProgress(float value) override;
    void showMessage(const std::string &text, const std::string &title) override;
    std::optional<std::string> askText(const std::string &prompt,
                                       const std::string &title) override;
    void closeWindow() override;

private:
    LRESULT onMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void onCommand(WPARAM wParam, LPARAM lParam);
    void onTimer(WPARAM wParam);
    void onDestroy();
    // The controller's close and the participant's alike: the window goes once no handler of
    // it is running.
    void closeWhenIdle();
    // What the controls' own texts do not say, made once.
    void annotate(IAccPropServices *accessibility);

    // First in, last out: the annotations are COM objects. Entered with them.
    std::optional<ComApartment> m_com;
    bool m_created = false;
    DWORD m_creationError = 0;
    HWND m_window = nullptr;
    FormControls m_controls;
    FrameSizing m_frame{m_controls};
    FormLook m_look;
    AnswerClicks m_clicks; // one answer per click series of the mouse
    CountdownTimer m_countdown;
    bool m_quitWhenClosed = true;
    IdleClose m_close;
    FocusMemory m_focus; // the control that had the focus when the window lost it
    ModalBoxes m_boxes;
    std::unique_ptr<Annotations> m_annotations;
    ScreenReaderWatch m_readerWatch; // until the annotations are made
    QuizController m_controller{*this};
};

#endif
