// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window played with real input: the X server's own mouse and keyboard events, made
// through its XTest extension by xdotool, with the server's times and its double clicks.

#include "answerbutton.h"
#include "form1.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStyleHints>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Runs xdotool with these commands; false when it is missing or fails. Under weston it drives
// the X server that weston's own window is on (INPUT_DISPLAY), whose input weston passes on.
bool xdotool(const QStringList &commands)
{
    QProcess run;
    if (const QByteArray input = qgetenv("INPUT_DISPLAY"); !input.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLocal8Bit(input));
        run.setProcessEnvironment(environment);
    }
    run.start(QStringLiteral("xdotool"), commands);
    return run.waitForFinished(30000) && run.exitStatus() == QProcess::NormalExit &&
           run.exitCode() == 0;
}

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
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

// Lets the event loop run until done() or, should it never be so, for a time that only bounds
// a hung test.
bool runUntil(const std::function<bool()> &done)
{
    for (int i = 0; i < 300 && !done(); ++i)
        runFor(50);
    return done();
}

// Counts the presses of a key that reach target, whatever takes them after.
class PressCounter : public QObject
{
public:
    PressCounter(int key, const QObject *target)
        : m_key(key)
        , m_target(target)
    {
        // Installed after the program's own filters: it sees each event first.
        qApp->installEventFilter(this);
    }
    ~PressCounter() override { qApp->removeEventFilter(this); }
    int presses() const { return m_presses; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_target && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(event)->key() == m_key)
            ++m_presses;
        return false;
    }

private:
    int m_key;
    const QObject *m_target;
    int m_presses = 0;
};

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
    void aHeldKeyRepeatsInTheNameField_data();
    void aHeldKeyRepeatsInTheNameField();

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
    // Under Wayland the compositor alone activates a window: the keyboard comes as it does.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QVERIFY(runUntil([this] { return QGuiApplication::focusWindow() == m_form->windowHandle(); }));
    // The pointer starts away from the answers. (A Wayland client cannot tell where on the
    // screen its window is: there the tests use the keyboard only.)
    if (onX11())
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
    if (!onX11())
        QSKIP("the pointer's place on the screen is known under X11 only");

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
    PressCounter pressCounter(qtKey, answer(4));
    answer(4)->setFocus();
    QVERIFY(xdotool({QStringLiteral("keydown"), key}));
    runFor(1500);
    QVERIFY(xdotool({QStringLiteral("keyup"), key}));
    settle();
    QVERIFY2(pressCounter.presses() > 1, "the server did not repeat the key");
    QCOMPARE(m_form->controller().k, 1);
    QCOMPARE(m_form->controller().k1, 1);
    // And one answer for each press.
    QVERIFY(xdotool(
        {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50"), key, key}));
    settle();
    QCOMPARE(m_form->controller().k, 3);
}

void RealInputTest::aHeldKeyRepeatsInTheNameField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("key"); // as xdotool names it
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<QString>("letter"); // what the key types; none for Backspace
    QTest::newRow("Backspace") << QStringLiteral("Ivanova Anna") << QStringLiteral("BackSpace")
                               << int(Qt::Key_Backspace) << QString();
    QTest::newRow("a letter") << QStringLiteral("abc") << QStringLiteral("x") << int(Qt::Key_X)
                              << QStringLiteral("x");
}

// A name corrected by holding Backspace, or a letter held down: each press and repeat of the
// key that reaches the program acts on the field, as in every text field, and the prompt
// stays open.
void RealInputTest::aHeldKeyRepeatsInTheNameField()
{
    QFETCH(QString, typed);
    QFETCH(QString, key);
    QFETCH(int, qtKey);
    QFETCH(QString, letter);

    // What the field has after so many presses of the key.
    const auto wanted = [&](int presses) {
        return letter.isEmpty() ? typed.left(qMax(0, typed.size() - presses))
                                : typed + letter.repeated(presses);
    };
    QString shown;
    QString lost; // the first change of the field that tells of a press lost
    int presses = 0;
    bool openAfterHold = false;
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *prompt = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!prompt || seen)
            return;
        seen = true;
        poll.stop();
        // However the test ends, the prompt does, and the test with it.
        const auto closing = qScopeGuard([prompt] { prompt->reject(); });
        auto *field = prompt->findChild<QLineEdit *>();
        QVERIFY(field);
        // The keyboard's input goes to the prompt once the window system has moved it there
        // (Qt may take the box for active before).
        QVERIFY(runUntil(
            [prompt] { return QGuiApplication::focusWindow() == prompt->windowHandle(); }));
        QVERIFY(xdotool(
            {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), typed}));
        QVERIFY2(runUntil([&] { return field->text() == typed; }),
                 qPrintable(QStringLiteral("typed \"%1\"").arg(field->text())));
        // Counted at the box's window, where each reaches it once from the window system.
        const PressCounter counter(qtKey, prompt->windowHandle());
        // Each change checked as it comes: once the field is empty, Backspace has no more to
        // show.
        QObject::connect(field, &QLineEdit::textChanged, prompt, [&, field] {
            if (lost.isEmpty() && field->text() != wanted(counter.presses()))
                lost = QStringLiteral("\"%1\" after %2 presses")
                           .arg(field->text())
                           .arg(counter.presses());
        });
        QVERIFY(xdotool({QStringLiteral("keydown"), key}));
        // Held until it has emptied the field or typed twenty letters, or, where it never
        // does, until the bound of a hung test.
        runUntil([&] {
            return letter.isEmpty() ? field->text().isEmpty()
                                    : field->text().size() >= typed.size() + 20;
        });
        QVERIFY(xdotool({QStringLiteral("keyup"), key}));
        settle();
        presses = counter.presses();
        shown = field->text();
        openAfterHold = prompt->isVisible();
    });
    poll.start(10);
    // "Начнём!" pressed from the keyboard: the prompt opens as the key comes up.
    m_form->findChild<QWidget *>(QStringLiteral("cmd1"))->setFocus();
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("space")}));
    QVERIFY(runUntil([&] { return seen && !QApplication::activeModalWidget(); }));
    QVERIFY2(presses > 1, "the server did not repeat the key");
    QVERIFY2(openAfterHold, "the held key closed the prompt");
    // Not one of the presses lost.
    QVERIFY2(lost.isEmpty(), qPrintable(lost));
    QCOMPARE(shown, wanted(presses));
}

QTEST_MAIN(RealInputTest)
#include "realinput_test.moc"
