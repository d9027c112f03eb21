// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window played with real input: the X server's own mouse and keyboard events, made
// through its XTest extension by xdotool, with the server's times and its double clicks.

#include "answerbutton.h"
#include "form1.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QStyleHints>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Runs xdotool with these commands; false when it is missing or fails.
bool xdotool(const QStringList &commands)
{
    return QProcess::execute(QStringLiteral("xdotool"), commands) == 0;
}

QStringList moveTo(const QWidget *widget)
{
    const QPoint at = widget->mapToGlobal(widget->rect().center());
    return {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())};
}

QStringList click(int times, int gapMilliseconds)
{
    return {QStringLiteral("click"),   QStringLiteral("--repeat"),       QString::number(times),
            QStringLiteral("--delay"), QString::number(gapMilliseconds), QStringLiteral("1")};
}

QStringList pause(int milliseconds)
{
    return {QStringLiteral("sleep"), QString::number(milliseconds / 1000.0)};
}

// Lets the program's event loop run, as the program's own does: woken by each event as it
// comes. (QTest::qWait sleeps between its rounds, so that events reach Qt in bunches: a release
// and the press that follows it then come together, which in the program they often do not.)
void runFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

class RealInputTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aClickSeriesAnswersOneQuestion_data();
    void aClickSeriesAnswersOneQuestion();
    void aHeldKeyAnswersOneQuestion_data();
    void aHeldKeyAnswersOneQuestion();

private:
    AnswerButton *answer(int n) const;
    // Lets the events of the input made so far arrive, and a double click's time pass.
    void settle() const;

    std::unique_ptr<Form1> m_form;
};

void RealInputTest::init()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is missing");
    m_form = std::make_unique<Form1>();
    m_form->show();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    // The pointer starts away from the answers.
    QVERIFY(xdotool(moveTo(m_form->findChild<QWidget *>(QStringLiteral("cmd2")))));
    settle();
}

void RealInputTest::cleanup()
{
    m_form.reset();
}

AnswerButton *RealInputTest::answer(int n) const
{
    return m_form->findChild<AnswerButton *>(QStringLiteral("ARButton%1").arg(n));
}

void RealInputTest::settle() const
{
    runFor(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 200);
}

void RealInputTest::aClickSeriesAnswersOneQuestion_data()
{
    // Each row clicks on the right answers of questions 0 to 2 (4, 1 and 4) in turn, and says
    // how many questions the whole play answers.
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("gap"); // between the clicks of a series, milliseconds
    QTest::addColumn<int>("answered");
    QTest::newRow("single clicks") << 1 << 0 << 3;
    QTest::newRow("double clicks") << 2 << 60 << 3;
    QTest::newRow("triple clicks") << 3 << 60 << 3;
    QTest::newRow("quick double clicks") << 2 << 5 << 3;
}

void RealInputTest::aClickSeriesAnswersOneQuestion()
{
    QFETCH(int, clicks);
    QFETCH(int, gap);
    QFETCH(int, answered);

    for (int n : {4, 1, 4}) {
        QVERIFY(xdotool(moveTo(answer(n)) + click(clicks, gap)));
        settle();
    }
    QCOMPARE(m_form->controller().k, answered);
    QCOMPARE(m_form->controller().k1, answered);
    // A press taken by the series leaves no button drawn pressed.
    for (int n = 1; n <= 4; ++n)
        QVERIFY(!answer(n)->isDown());

    // Clicks in quick succession on two answers are two answers (the right ones of questions
    // 3 and 4), and so are two on the same one further apart than a double click.
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    QVERIFY(xdotool(moveTo(answer(1)) + click(1, 0) + moveTo(answer(2)) + click(1, 0)));
    settle();
    QCOMPARE(m_form->controller().k, answered + 2);
    QCOMPARE(m_form->controller().k1, answered + 2);
    QVERIFY(xdotool(moveTo(answer(3)) + click(1, 0) + pause(interval + 150) + click(1, 0)));
    settle();
    QCOMPARE(m_form->controller().k, answered + 4);
}

void RealInputTest::aHeldKeyAnswersOneQuestion_data()
{
    QTest::addColumn<QString>("key"); // as xdotool names it
    QTest::addColumn<int>("qtKey");
    QTest::newRow("Space") << QStringLiteral("space") << int(Qt::Key_Space);
    QTest::newRow("Return") << QStringLiteral("Return") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << QStringLiteral("KP_Enter") << int(Qt::Key_Enter);
}

void RealInputTest::aHeldKeyAnswersOneQuestion()
{
    QFETCH(QString, key);
    QFETCH(int, qtKey);
    // The key held long enough for the server to repeat it: one press, one answer. Its
    // repeats reach the window as repeats, or, where the program and the server share a
    // processor, often as a release and a press each: all presses are counted.
    int presses = 0;
    struct PressCounter : QObject
    {
        int &count;
        int key;
        PressCounter(int &c, int k)
            : count(c)
            , key(k)
        {}
        QObject *target = nullptr;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (watched == target && event->type() == QEvent::KeyPress &&
                static_cast<QKeyEvent *>(event)->key() == key)
                ++count;
            return false;
        }
    } pressCounter(presses, qtKey);
    pressCounter.target = answer(4);
    // Installed after the window's own, which takes the repeats: it sees each event first.
    qApp->installEventFilter(&pressCounter);
    answer(4)->setFocus();
    QVERIFY(xdotool({QStringLiteral("keydown"), key}));
    runFor(1500);
    QVERIFY(xdotool({QStringLiteral("keyup"), key}));
    settle();
    qApp->removeEventFilter(&pressCounter);
    QVERIFY2(presses > 1, "the server did not repeat the key");
    QCOMPARE(m_form->controller().k, 1);
    QCOMPARE(m_form->controller().k1, 1);
    // And one answer for each press.
    QVERIFY(xdotool(
        {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50"), key, key}));
    settle();
    QCOMPARE(m_form->controller().k, 3);
}

QTEST_MAIN(RealInputTest)
#include "realinput_test.moc"
