// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts a window as the program does and prints, on standard output:
//   shown NS      the wall clock (CLOCK_REALTIME, ns) once the window's text has been painted
//   countdown NS  how long the first question's countdown took until its time-out box opened
// then keeps running until it is killed, or, given --exit-when-shown, ends once shown.

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>

#include <chrono>
#include <cstdio>

#ifdef BENCH_QUIZ
#include "form1.h"
#include "quizstart.h"
#include "windowsystemcheck.h"
#endif

namespace {

long long wallClockNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

class Reporter : public QObject
{
public:
    Reporter(QWidget *text, std::chrono::steady_clock::time_point countdownStart,
             bool exitWhenShown)
        : m_text(text)
        , m_countdownStart(countdownStart)
        , m_exitWhenShown(exitWhenShown)
    {
        text->installEventFilter(this);
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_shown && watched == m_text && event->type() == QEvent::Paint) {
            m_shown = true;
            // Reported from the next turn of the loop, once the painted frame has been flushed.
            QTimer::singleShot(0, [this] {
                std::printf("shown %lld\n", wallClockNs());
                std::fflush(stdout);
                if (m_exitWhenShown)
                    QCoreApplication::quit();
            });
        }
        if (!m_timedOut && event->type() == QEvent::Show && qobject_cast<QDialog *>(watched)) {
            m_timedOut = true;
            const auto took = std::chrono::steady_clock::now() - m_countdownStart;
            std::printf("countdown %lld\n",
                        static_cast<long long>(std::chrono::nanoseconds(took).count()));
            std::fflush(stdout);
        }
        return false;
    }

private:
    QWidget *m_text;
    std::chrono::steady_clock::time_point m_countdownStart;
    bool m_exitWhenShown;
    bool m_shown = false;
    bool m_timedOut = false;
};

} // namespace

int main(int argc, char *argv[])
{
#ifdef BENCH_QUIZ
    // As the program starts, single instance included. The countdown is switched on last thing
    // in the window's constructor.
    WindowSystemCheck windowSystem(argc, argv);
    QApplication app(argc, argv);
    windowSystem.opened();
    QuizStart quiz(app);
    if (!quiz.window())
        return 1; // another quiz runs on this display: nothing to measure
    Form1 &window = *quiz.window();
    const auto start = std::chrono::steady_clock::now();
    auto *text = window.findChild<QLabel *>(QStringLiteral("Label1"));
#else
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Смекалон"));
    window.setFixedSize(863, 588);
    auto *text = new QLabel(QStringLiteral("Программное обеспечение это"), &window);
    text->setGeometry(32, 368, 785, 49);
    const auto start = std::chrono::steady_clock::now();
#endif
    Reporter reporter(text, start, app.arguments().contains(QStringLiteral("--exit-when-shown")));
    window.show();
    return app.exec();
}
