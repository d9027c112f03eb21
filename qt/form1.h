// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QT_FORM1_H
#define QT_FORM1_H

#include "formcloser.h"
#include "formcontrols.h"
#include "formlook.h"
#include "questionannouncer.h"
#include "quizcontroller.h"
#include "quizview.h"

#include <QWidget>

#include <optional>

class Countdown;
class QLabel;
class QProgressBar;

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
    QWidget *answerGroup() const { return m_controls.answerGroup(); }
    QLabel *questionLabel() const { return m_controls.questionLabel(); }
    QProgressBar *progressBar() const { return m_controls.progressBar(); }
    const Countdown *countdown() const { return m_controls.countdown(); }

    void showQuestionText(const std::string &text) override;
    void setAnswerCaption(std::int16_t n, const std::string &text) override;
    void setTimerEnabled(bool enabled) override;
    void setProgress(float value) override;
    void showMessage(const std::string &text, const std::string &title) override;
    std::optional<std::string> askText(const std::string &prompt,
                                       const std::string &title) override;
    void closeWindow() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    FormControls m_controls{this};
    FormLook m_look{this};
    QuestionAnnouncer m_announcer{this, m_controls};
    FormCloser m_closer{this};
    QuizController m_controller{*this};
};

#endif
