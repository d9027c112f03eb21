// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Drives the real window with random clicks, keys, ticks and answers to whatever box is open,
// thousands of events per run, and checks it against the model of the quiz, given every event
// as it reaches the quiz: the question, the bar and the countdown on screen at every step, each
// message as it opens, and at the end every message in order and the quiz ended cleanly.
//
// SMEKALON_MONKEY_RUNS sets the number of runs, SMEKALON_MONKEY_SEED the first seed; run i uses
// seed + i. A failure prints the seed and the run's last steps.

#include "countdown.h"
#include "form1.h"
#include "questionbank.h"
#include "quizmessagebox.h"
#include "quizmodel.h"
#include "testsupport.h"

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
        // Given to the model at the press: the window's own handler runs first at the click,
        // and may open the result box, under which other presses come and go before the
        // monkey would see this click. Nothing comes between a press and its click.
        for (int n = 1; n <= 6; ++n) {
            auto *button = form.findChild<QAbstractButton *>(QLatin1String(controls[n - 1]));
            QObject::connect(button, &QAbstractButton::pressed, &m_context, [this, n] {
                observe();
                if (n <= 4)
                    m_model.answer(n);
                else if (n == 5)
                    m_model.start();
                else
                    m_model.stop();
            });
        }
        observe();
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
        observe();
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
                closeEarly();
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
            if (pick(0, 40) == 0)
                closeEarly();
        }
    }

    void handleBox(QWidget *box)
    {
        const int tries = box->property("monkeyTries").toInt() + 1;
        box->setProperty("monkeyTries", tries);
        if (tries > 50)
            return finish(QStringLiteral("a box could not be answered: ") + box->windowTitle());

        if (auto *message = qobject_cast<QuizMessageBox *>(box)) {
            if (tries == 1)
                seeMessage(*message);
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
        const QuizModel::Message seen{title.toStdString(), message.text().toStdString()};
        m_seen.push_back(seen);
        m_timeOuts += title.isEmpty();
        if (!m_model.messageOpen() || m_model.lastMessage() != seen)
            finish(QStringLiteral("an unexpected message: ") + message.text().left(200));
        // However it is left, the quiz goes on from there.
        QObject::connect(&message, &QDialog::finished, &m_context, [this] { m_model.dismiss(); });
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

    // Whatever way the prompt is left, the quiz takes its answer there.
    void seePrompt(QInputDialog &prompt)
    {
        if (m_model.promptsOpen() == 0)
            finish(QStringLiteral("a prompt the model does not show"));
        QObject::connect(&prompt, &QDialog::finished, &m_context, [this, &prompt](int result) {
            m_model.named(result == QDialog::Accepted ? prompt.textValue().toStdString()
                                                      : std::string());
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
            m_model.tick();
            QTimerEvent tick(m_timer->timerId());
            QCoreApplication::sendEvent(m_timer, &tick);
            observe();
        }
    }

    void closeEarly()
    {
        note("close");
        m_model.close();
        m_form->close();
    }

    // The question, the bar and the countdown on screen must be the model's, between events.
    void observe()
    {
        const std::string text = m_label->text().toStdString();
        int shown = -1;
        for (int i = 0; i < 10; ++i)
            if (m_bank.questions[static_cast<std::size_t>(i)] == text)
                shown = i;
        const int expected = std::min(m_model.question(), 9);
        if (shown != expected)
            finish(QStringLiteral("question %1 shown, expected %2").arg(shown).arg(expected));
        else if (!m_model.finished() && m_bar->value() != m_model.ticks())
            finish(QStringLiteral("the bar at %1, expected %2")
                       .arg(m_bar->value())
                       .arg(m_model.ticks()));
        else if (m_countdown->isActive() != m_model.timerOn())
            finish(
                QStringLiteral("the countdown is %1, expected %2")
                    .arg(m_countdown->isActive() ? "on" : "off", m_model.timerOn() ? "on" : "off"));
    }

    void checkEnd(const Form1 &form)
    {
        const QuizController &quiz = form.controller();
        if (form.isVisible() || QApplication::activeModalWidget() || m_countdown->isActive())
            return finish(QStringLiteral("the run ended with something still open or running"));
        if (quiz.isFinished() != m_model.finished() || !m_model.closed())
            return finish(QStringLiteral("the quiz %1 ended, the model's %2")
                              .arg(quiz.isFinished() ? "has" : "has not",
                                   m_model.finished() ? "has" : "has not"));
        if (m_seen != m_model.messages())
            finish(QStringLiteral("%1 messages shown, the model's %2 differ")
                       .arg(m_seen.size())
                       .arg(m_model.messages().size()));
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
    QuizModel m_model;                      // given every event as it reaches the quiz
    std::vector<QuizModel::Message> m_seen; // the messages as they opened
    Form1 *m_form = nullptr;
    Countdown *m_countdown = nullptr;
    QTimer *m_timer = nullptr; // the countdown's own
    std::int64_t m_now = 0;    // the countdown's clock, microseconds
    QEventLoop m_loop;
    int m_steps = 0;
    int m_events = 0;
    int m_budget = 0;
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
