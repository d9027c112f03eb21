// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WINDOW_FORM1_H
#define WINDOW_FORM1_H

#include "clickseries.h"
#include "formlayout.h"
#include "quizcontroller.h"
#include "quizview.h"

#include <QPixmap>
#include <QWidget>

#include <array>
#include <iterator>

class AnswerButton;
class Countdown;
class QLabel;
class QProgressBar;
class QPushButton;

// The quiz's only window. It relays clicks and ticks to the controller and shows what the
// controller tells it; it makes no decision of its own.
class Form1 : public QWidget, public QuizView
{
    Q_OBJECT

public:
    // A tick of another length than the quiz's own serves tests that must not wait.
    explicit Form1(int tickMilliseconds = QuizController::tickMilliseconds,
                   QWidget *parent = nullptr);
    ~Form1() override;

    const QuizController &controller() const { return m_controller; }

    // The controls screen readers are told more about than Qt tells them.
    QWidget *answerGroup() const { return m_answerGroup; }
    QLabel *questionLabel() const { return m_label; }
    QProgressBar *progressBar() const { return m_progress; }
    const Countdown *countdown() const { return m_countdown; }

    void showQuestionText(const std::string &text) override;
    void setAnswerCaption(std::int16_t n, const std::string &text) override;
    void setTimerEnabled(bool enabled) override;
    void setProgress(float value) override;
    void showMessage(const std::string &text, const std::string &title) override;
    std::string askText(const std::string &prompt, const std::string &title) override;
    void closeWindow() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls(int tickMilliseconds);
    QWidget *createControl(const formLayout::Control &place);
    void applySystemColors();
    // Every control, its font and the picture at the scale that fills the window, centred.
    void layOut();
    const QPixmap &backdrop();

    QWidget *m_answerGroup = nullptr;
    std::array<AnswerButton *, formLayout::answerCount> m_answers{};
    QLabel *m_label = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_stop = nullptr;
    QProgressBar *m_progress = nullptr;
    Countdown *m_countdown = nullptr;
    // One answer per click series: a double click answers one question, not two.
    ClickSeries m_clickSeries;
    std::array<QWidget *, std::size(formLayout::controls)> m_placed{};
    QPixmap m_backdrop;
    bool m_boxClosed = false; // a message box has just given focus back to the window
    QuizController m_controller{*this};
};

#endif
