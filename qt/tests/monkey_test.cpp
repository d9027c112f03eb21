// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Drives the real window with random clicks, keys, ticks and answers to whatever box is open,
// thousands of events per run, and checks that the quiz always ends cleanly: each question
// shown once and in order, nothing moving under the quiz's own messages, and the score the
// right answers the monkey gave.
//
// SMEKALON_MONKEY_RUNS sets the number of runs, SMEKALON_MONKEY_SEED the first seed; run i uses
// seed + i. A failure prints the seed and the run's last steps.

#include "countdown.h"
#include "form1.h"
#include "participantname.h"
#include "questionbank.h"
#include "quizmessagebox.h"
#include "testsupport.h"
#include "verdict.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

namespace {

const char *const controls[] = {"ARButton1", "ARButton2", "ARButton3", "ARButton4",
                                "cmd1",      "cmd2",      "Label1",    "ProgressBar1"};

class Monkey
{
public:
    explicit Monkey(quint64 seed)
        : m_random(seed)
    {
        m_bank.fill();
    }

    struct Totals
    {
        int finished = 0;
        int closedEarly = 0;
        int timeOuts = 0;
        int events = 0;
    };

    // Returns what went wrong, or an empty text.
    QString run(Totals &totals)
    {
        Form1 form;
        m_form = &form;
        m_countdown = form.findChild<Countdown *>(QStringLiteral("Timer1"));
        m_timer = m_countdown ? m_countdown->findChild<QTimer *>() : nullptr;
        if (!m_timer)
            return QStringLiteral("the window has no countdown");
        // Real time would make the run depend on the clock: the monkey moves the countdown's
        // clock itself, a tick at a time, and its timer then finds the tick due.
        // From where the steady clock stands: the countdown runs since the window was made.
        m_now = std::chrono::duration_cast<std::chrono::microseconds>(
                    std::chrono::steady_clock::now().time_since_epoch())
                    .count();
        m_countdown->setClock([this] { return m_now; });
        m_label = form.findChild<QLabel *>(QStringLiteral("Label1"));
        m_bar = form.findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
        for (int n = 1; n <= 4; ++n) {
            auto *button = form.findChild<QAbstractButton *>(QLatin1String(controls[n - 1]));
            // Noted at the press, before the window's own handler moves on at the click. The
            // window's handler runs first and may open the result box, under which other
            // presses come and go before this click is seen: the presses nest.
            QObject::connect(button, &QAbstractButton::pressed, &m_context, [this] {
                observeQuestion();
                m_presses.push_back({m_shown, messageOpen() || m_form->controller().isFinished()});
            });
            QObject::connect(button, &QAbstractButton::clicked, &m_context, [this, n] {
                if (m_presses.empty())
                    return;
                const Press press = m_presses.back();
                m_presses.pop_back();
                if (!press.underMessage && press.question >= 0 && press.question < 10 &&
                    n == rightAnswer[static_cast<std::size_t>(press.question)])
                    ++m_rightGiven;
            });
        }
        observeQuestion();
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            return QStringLiteral("window never shown");
        QApplication::setActiveWindow(&form);
        m_budget = pick(0, 3) == 0 ? pick(0, 40) : pick(40, 400);

        postStep();
        m_loop.exec();
        m_form = nullptr;

        if (m_failure.isEmpty())
            checkEnd(form);
        (form.controller().isFinished() ? totals.finished : totals.closedEarly) += 1;
        totals.timeOuts += m_timeOuts;
        totals.events += m_events;
        return m_failure.isEmpty()
                   ? QString()
                   : m_failure + QStringLiteral("\nlast steps: ") + m_log.right(600);
    }

private:
    // Each step posts the next before it acts: an action may open a box whose nested loop
    // only returns once a later step has answered it. (A timer would not do: Qt does not fire
    // a timer again while its own handler is still running.)
    void postStep()
    {
        QMetaObject::invokeMethod(
            &m_context, [this] { step(); }, Qt::QueuedConnection);
    }

    void step()
    {
        observeQuestion();
        QWidget *box = QApplication::activeModalWidget();
        if (!box && !m_form->isVisible())
            return m_loop.quit();
        postStep();
        if (++m_steps > 200000)
            return finish(QStringLiteral("the run did not end"));
        if (box)
            return handleBox(box);
        if (m_steps > m_budget) {
            // Out of patience: finish the quiz quickly, or sometimes just close the window.
            if (pick(0, 1) == 0) {
                note("close");
                m_form->close();
            } else {
                clickControl(controls[pick(0, 3)]);
            }
            return;
        }
        switch (pick(0, 11)) {
        case 0:
        case 1:
        case 2:
            clickControl(controls[pick(0, 7)]);
            break;
        case 3:
        case 4:
            clickAnywhere();
            break;
        case 5:
        case 6:
            pressKey(m_form);
            break;
        case 7:
        case 8:
        case 9:
            deliverTicks(pick(1, 120));
            break;
        case 10:
            deliverTicks(pick(90, 110));
            break;
        default:
            if (pick(0, 40) == 0) {
                note("close");
                m_form->close();
            }
        }
    }

    void handleBox(QWidget *box)
    {
        const int tries = box->property("monkeyTries").toInt() + 1;
        box->setProperty("monkeyTries", tries);
        if (tries > 50)
            return finish(QStringLiteral("a box could not be answered: ") + box->windowTitle());

        if (auto *message = qobject_cast<QuizMessageBox *>(box)) {
            if (tries == 1) {
                seeMessage(*message);
                m_barUnderMessage = m_bar->value();
            }
            // The countdown is off under the quiz's own messages, and nothing moves.
            if (m_countdown->isActive())
                return finish(QStringLiteral("the countdown runs under a message"));
            if (m_bar->value() != m_barUnderMessage)
                return finish(QStringLiteral("the bar moved under a message"));
            answerMessage(*message);
        } else if (auto *prompt = qobject_cast<QInputDialog *>(box)) {
            if (tries == 1)
                seePrompt(*prompt);
            answerPrompt(*prompt);
        } else {
            finish(QStringLiteral("an unexpected modal widget: ") + box->metaObject()->className());
        }
    }

    void seeMessage(const QuizMessageBox &message)
    {
        const QString title = message.windowTitle();
        note("msg:" + title);
        const auto *buttons = message.findChild<QDialogButtonBox *>();
        const QList<QLabel *> labels = message.findChildren<QLabel *>();
        const bool icon = std::any_of(labels.begin(), labels.end(),
                                      [](const QLabel *l) { return !l->pixmap().isNull(); });
        const bool plain = std::all_of(labels.begin(), labels.end(), [](const QLabel *l) {
            return l->textFormat() == Qt::PlainText;
        });
        if (!buttons || buttons->standardButtons() != QDialogButtonBox::Ok || icon || !plain)
            finish(QStringLiteral("a message box is not a plain OK box"));
        if (!m_form->isVisible())
            finish(QStringLiteral("a message opened after the window closed"));
        if (title == QStringLiteral("Результат"))
            m_results << message.text();
        else if (title.isEmpty() && message.text() == QStringLiteral("Время закончилось"))
            ++m_timeOuts;
        else
            finish(QStringLiteral("an unexpected message: ") + message.text());
    }

    void answerMessage(QuizMessageBox &message)
    {
        switch (pick(0, 5)) {
        case 0:
            note("msg-enter");
            QTest::keyClick(&message, Qt::Key_Return);
            break;
        case 1:
            note("msg-esc");
            QTest::keyClick(&message, Qt::Key_Escape);
            break;
        case 2:
            note("msg-click");
            QTest::mouseClick(message.okButton(), Qt::LeftButton);
            break;
        case 3:
            note("msg-space");
            QTest::keyClick(message.okButton(), Qt::Key_Space);
            break;
        case 4:
            pressKey(&message);
            break;
        default: {
            // A press that the box does not stop, as an assistive tool's action makes one.
            const char *name = controls[pick(0, 5)];
            note(QStringLiteral("under-") + name);
            m_form->findChild<QAbstractButton *>(QLatin1String(name))->click();
        }
        }
    }

    // Whatever way the prompt is left, its answer becomes the name, unless the quiz is over by
    // then: a late answer must not count.
    void seePrompt(QInputDialog &prompt)
    {
        QObject::connect(&prompt, &QDialog::finished, &m_context, [this, &prompt](int result) {
            if (!m_form->controller().isFinished())
                m_name = result == QDialog::Accepted ? prompt.textValue() : QString();
        });
    }

    void answerPrompt(QInputDialog &prompt)
    {
        auto *edit = prompt.findChild<QLineEdit *>();
        auto *buttons = prompt.findChild<QDialogButtonBox *>();
        if (!edit || !buttons)
            return finish(QStringLiteral("the prompt has no field or buttons"));
        switch (pick(0, 6)) {
        case 0:
        case 1: {
            const QString name = randomName();
            note("type");
            if (name.size() < 40) {
                // Typed as one key event carrying the text, as an input method commits it.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, name);
                QApplication::sendEvent(edit, &press);
            } else {
                edit->setText(name);
            }
            break;
        }
        case 2:
            // The prompt does not stop the countdown.
            deliverTicks(pick(1, 60));
            break;
        case 3:
            pressKey(&prompt);
            break;
        case 4:
            note("ok-enter");
            QTest::keyClick(edit, Qt::Key_Return);
            break;
        case 5:
            note("ok-click");
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            break;
        default:
            note("cancel");
            if (pick(0, 1))
                QTest::keyClick(edit, Qt::Key_Escape);
            else
                QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        }
    }

    QString randomName()
    {
        static const QString names[] = {
            QString(),
            QStringLiteral("Иван Петров"),
            QStringLiteral("<b>жирный</b><img src=\"x.png\"> &amp;"),
            QStringLiteral("مرحبا بالعالم"),
            QStringLiteral("שלום עולם"),
            QStringLiteral("😀🎉 Эмодзи 👩‍💻"),
            QStringLiteral("  \t пробелы  "),
            QString(5000, QChar(0x042F)),
        };
        if (pick(0, 3) > 0)
            return names[pick(0, 7)];
        QString any;
        for (int i = pick(1, 30); i > 0; --i)
            any += QChar(static_cast<char16_t>(pick(0x20, 0xD7FF)));
        return any;
    }

    void clickControl(const char *name)
    {
        note(name);
        auto *control = m_form->findChild<QWidget *>(QLatin1String(name));
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    }

    void clickAnywhere()
    {
        const QPoint point(pick(0, m_form->width() - 1), pick(0, m_form->height() - 1));
        QWidget *target = m_form->childAt(point);
        if (!target)
            target = m_form;
        note("click@" + QString::number(point.x()) + ',' + QString::number(point.y()));
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(m_form, point));
    }

    void pressKey(QWidget *window)
    {
        static const Qt::Key keys[] = {Qt::Key_Tab,    Qt::Key_Backtab, Qt::Key_Space,
                                       Qt::Key_Return, Qt::Key_Escape,  Qt::Key_A};
        const Qt::Key key = keys[pick(0, 5)];
        QWidget *focus = QApplication::focusWidget();
        QWidget *target = focus && focus->window() == window ? focus : window;
        note("key" + QString::number(key, 16));
        QTest::keyClick(target, key);
    }

    // Ticks arrive only while the window's timer runs, as from the event loop.
    void deliverTicks(int n)
    {
        note("ticks" + QString::number(n));
        for (int i = 0; i < n && m_countdown->isActive() && m_failure.isEmpty(); ++i) {
            ++m_events;
            m_now += std::int64_t{m_countdown->tickMilliseconds()} * 1000;
            QTimerEvent tick(m_timer->timerId());
            QCoreApplication::sendEvent(m_timer, &tick);
            observeQuestion();
        }
    }

    bool messageOpen() const
    {
        return qobject_cast<QuizMessageBox *>(QApplication::activeModalWidget());
    }

    // The question on screen must be the one after the last seen, never another, and never
    // change under a message.
    void observeQuestion()
    {
        const std::string text = m_label->text().toStdString();
        int shown = -1;
        for (int i = 0; i < 10; ++i)
            if (m_bank.questions[static_cast<std::size_t>(i)] == text)
                shown = i;
        if (shown == m_shown)
            return;
        if (shown != m_shown + 1)
            finish(QStringLiteral("question %1 shown after question %2").arg(shown).arg(m_shown));
        else if (messageOpen())
            finish(QStringLiteral("question %1 shown under a message").arg(shown));
        m_shown = shown;
    }

    void checkEnd(const Form1 &form)
    {
        const QuizController &quiz = form.controller();
        if (form.isVisible() || QApplication::activeModalWidget() || m_countdown->isActive())
            return finish(QStringLiteral("the run ended with something still open or running"));
        if (!quiz.isFinished()) {
            if (!m_results.isEmpty())
                finish(QStringLiteral("a result without the end of the quiz"));
            return;
        }
        if (quiz.k != 10 || m_results.size() != 1)
            return finish(QStringLiteral("%1 result messages").arg(m_results.size()));
        if (m_shown != 9)
            return finish(QStringLiteral("the quiz ended on question %1").arg(m_shown));
        const QString expected = QString::fromStdString(resultMessage(
            cleanName(m_name.toStdString()), static_cast<std::int16_t>(m_rightGiven)));
        if (m_results.first() != expected)
            finish(QStringLiteral("result \"%1\" instead of \"%2\"")
                       .arg(m_results.first().left(200), expected.left(200)));
    }

    void finish(const QString &failure)
    {
        if (m_failure.isEmpty())
            m_failure = failure;
        // Leave every box and the window, so that the loops unwind.
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
        else if (m_form && m_form->isVisible())
            m_form->close();
    }

    void note(const QString &what)
    {
        m_log += what + ' ';
        ++m_events;
    }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    std::mt19937_64 m_random;
    QuestionBank m_bank;
    QObject m_context;
    QLabel *m_label = nullptr;
    QProgressBar *m_bar = nullptr;
    int m_shown = -1; // the question last seen on screen
    struct Press
    {
        int question;      // on screen when the answer was pressed
        bool underMessage; // or after the end
    };
    std::vector<Press> m_presses; // answers pressed and not yet seen clicked
    int m_rightGiven = 0;         // right answers that reached the quiz
    int m_barUnderMessage = 0;
    Form1 *m_form = nullptr;
    Countdown *m_countdown = nullptr;
    QTimer *m_timer = nullptr; // the countdown's own
    std::int64_t m_now = 0;    // the countdown's clock, microseconds
    QEventLoop m_loop;
    int m_steps = 0;
    int m_events = 0;
    int m_budget = 0;
    QString m_name;
    QStringList m_results;
    int m_timeOuts = 0;
    QString m_log;
    QString m_failure;
};

} // namespace

class MonkeyTest : public QObject
{
    Q_OBJECT

private slots:
    void randomPlayAlwaysEndsCleanly()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        const quint64 runs = fromEnvironment("SMEKALON_MONKEY_RUNS", 200);
        const quint64 seed = fromEnvironment("SMEKALON_MONKEY_SEED", 20261222);
        Monkey::Totals totals;
        for (quint64 i = 0; i < runs; ++i) {
            const QString failure = Monkey(seed + i).run(totals);
            if (!failure.isEmpty())
                QFAIL(qPrintable(QStringLiteral("seed %1: %2").arg(seed + i).arg(failure)));
        }
        qInfo("%llu runs from seed %llu: %d finished, %d closed early, %d time-outs, %d events",
              runs, seed, totals.finished, totals.closedEarly, totals.timeOuts, totals.events);
    }
};

QTEST_MAIN(MonkeyTest)
#include "monkey_test.moc"
