// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form1.h"

#include "answerbutton.h"
#include "countdown.h"
#include "formscale.h"
#include "formscaler.h"
#include "nameprompt.h"
#include "quizaccessibility.h"
#include "quizmessagebox.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

// Relays clicks and ticks to m_controller, which answers through the QuizView overrides below. The
// constructor makes the controls before colouring or connecting them, as they are null until
// create(), and calls onLoad() last because that already reaches those overrides. Message and name
// boxes run nested event loops, so ticks can arrive before showMessage() or askText() returns.
Form1::Form1(int tickMilliseconds, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(formLayout::title));
    resize(formLayout::clientWidth, formLayout::clientHeight);
    const formLayout::Size smallest = formLayout::formSize(formLayout::minimumScale);
    setMinimumSize(smallest.width, smallest.height);
    // The size that fits the screen is chosen as the window shows.
    new FormScaler(this);
    installQuizAccessibility();
    m_controls.create(tickMilliseconds);
    m_look.applySystemColors(m_controls);

    // Answers count from 1, so n = 1 is array element 0. Each lambda copies n, as the loop
    // variable is gone when a click comes.
    for (std::int16_t n = 1; n <= formLayout::answerCount; ++n)
        connect(m_controls.answer(n), &QAbstractButton::clicked, this,
                [this, n] { m_controller.onAnswer(n); });
    connect(m_controls.startButton(), &QAbstractButton::clicked, this,
            [this] { m_controller.onStart(); });
    connect(m_controls.stopButton(), &QAbstractButton::clicked, this,
            [this] { m_controller.onStop(); });
    connect(m_controls.countdown(), &Countdown::tick, this, [this] { m_controller.onTick(); });

    // Load: question 0 and its countdown are there before the window first shows.
    m_controller.onLoad();
}

Form1::~Form1() = default;

void Form1::resizeEvent(QResizeEvent *event)
{
    m_controls.layOut();
    QWidget::resizeEvent(event);
}

void Form1::changeEvent(QEvent *event)
{
    // Follow the desktop when its theme changes; the base class repaints.
    if (event->type() == QEvent::PaletteChange)
        m_look.applySystemColors(m_controls);
    QWidget::changeEvent(event);
}

void Form1::closeEvent(QCloseEvent *event)
{
    // A window that has gone delivers no more ticks.
    m_controls.countdown()->stop();
    QWidget::closeEvent(event);
}

void Form1::paintEvent(QPaintEvent *)
{
    m_look.paint();
}

void Form1::showQuestionText(const std::string &text)
{
    const QString question = QString::fromStdString(text);
    m_controls.questionLabel()->setText(question);
    m_controls.answerGroup()->setAccessibleName(question);
    // Last, so that a screen reader told of the change finds the new text in both label and group.
    m_announcer.questionShown();
}

void Form1::setAnswerCaption(std::int16_t n, const std::string &text)
{
    m_controls.answer(n)->setCaption(QString::fromStdString(text));
}

void Form1::setTimerEnabled(bool enabled)
{
    if (enabled)
        m_controls.countdown()->start();
    else
        m_controls.countdown()->stop();
}

void Form1::setProgress(float value)
{
    // The bar takes whole numbers: 2.4 becomes 2, 2.5 becomes 3.
    m_controls.progressBar()->setValue(qRound(value));
}

void Form1::showMessage(const std::string &text, const std::string &title)
{
    QuizMessageBox box(QString::fromStdString(text), QString::fromStdString(title), this);
    box.exec();
    // Only after exec() returns: the next questionShown() then stays silent if focus is back on an
    // answer.
    m_announcer.boxClosed();
}

std::optional<std::string> Form1::askText(const std::string &prompt, const std::string &title)
{
    NamePrompt namePrompt(prompt, title, this);
    // A dismissed prompt gives an empty string, not nullopt, just like an accepted empty field.
    return namePrompt.ask();
}

void Form1::closeWindow()
{
    // Visible dialogs are rejected first, so a waiting askText() can return; closeEvent() then
    // stops the countdown.
    m_closer.close();
}
