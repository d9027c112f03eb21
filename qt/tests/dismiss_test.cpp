// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The quiz's boxes against a pupil's quick double tap: the press that opened a box, or one on
// its way as it opened, must not close it unread. Inputs go in through the boxes' windows as
// the window system delivers them, stamped with its times; the guard's clock is the test's
// own, so that no verdict depends on how fast the machine runs.

#include "countdown.h"
#include "dismissfilter.h"
#include "form1.h"
#include "modalanswerer.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <functional>

namespace {

std::uint32_t now = 0;
// The window system's time of the last key event: each one later than the one before, as a
// real keyboard's are, but for the two halves of a held key's repeat.
ulong stamp = 0;

// A key event as the window system delivers it to the window, at the window system's time.
void sendKey(QWindow *window, QEvent::Type type, int key, const QString &text,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool repeat = false)
{
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
        window, stamp, type, key, modifiers, text, repeat);
}

void keyEvent(QWindow *window, QEvent::Type type, int key, const QString &text,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    stamp = std::max<ulong>(stamp + 1, now);
    sendKey(window, type, key, text, modifiers);
}

void keyClick(QWindow *window, int key, const QString &text,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    keyEvent(window, QEvent::KeyPress, key, text, modifiers);
    keyEvent(window, QEvent::KeyRelease, key, text, modifiers);
}

// A held key's repeat as X11 and Wayland send it: a release and a press at one time, both
// marked as a repeat, or, where the program is busy, often as neither.
void keyRepeat(QWindow *window, int key, const QString &text, bool marked)
{
    stamp = std::max<ulong>(stamp + 1, now);
    sendKey(window, QEvent::KeyRelease, key, text, Qt::NoModifier, marked);
    sendKey(window, QEvent::KeyPress, key, text, Qt::NoModifier, marked);
}

// Space pressed on "Начнём!" and released 50 ms later, which opens the name prompt.
void pressStartBySpace(Form1 &form)
{
    form.findChild<QWidget *>(QStringLiteral("cmd1"))->setFocus();
    QTest::keyPress(form.windowHandle(), Qt::Key_Space);
    now += 50;
    QTest::keyRelease(form.windowHandle(), Qt::Key_Space);
}

int doubleClickTime()
{
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

// How a pupil's press reaches a box's window.
enum class Press {
    Space,
    Enter,
    KeypadEnter,
    Escape,
    Click,
    DoubleClick,
};

void press(QWidget *box, Press how, QWidget *button)
{
    QWindow *window = box->windowHandle();
    const QPoint at = button ? button->mapTo(box->window(), button->rect().center()) : QPoint();
    switch (how) {
    case Press::Space:
        keyClick(window, Qt::Key_Space, QStringLiteral(" "));
        break;
    case Press::Enter:
        keyClick(window, Qt::Key_Return, QStringLiteral("\r"));
        break;
    case Press::KeypadEnter:
        keyClick(window, Qt::Key_Enter, QStringLiteral("\r"), Qt::KeypadModifier);
        break;
    case Press::Escape:
        keyClick(window, Qt::Key_Escape, QStringLiteral("\x1b"));
        break;
    case Press::Click:
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
        break;
    case Press::DoubleClick:
        QTest::mouseDClick(window, Qt::LeftButton, {}, at);
        break;
    }
}

QPushButton *answer(Form1 &form, int n)
{
    return form.findChild<QPushButton *>(QStringLiteral("ARButton%1").arg(n));
}

} // namespace

class DismissTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theResultTakesNoSecondTapOfTheLastAnswer_data();
    void theResultTakesNoSecondTapOfTheLastAnswer();
    void theTimeOutTakesNoPressOnItsWay();
    void aQuickDoubleEnterSubmitsNoEmptyName_data();
    void aQuickDoubleEnterSubmitsNoEmptyName();
    void aHeldKeyActsOnThePromptAsItsPressDid_data();
    void aHeldKeyActsOnThePromptAsItsPressDid();
};

void DismissTest::init()
{
    now = 1000000;
    stamp = 0;
    DismissFilter::setClock([] { return now; });
}

void DismissTest::cleanup()
{
    DismissFilter::setClock({});
}

void DismissTest::theResultTakesNoSecondTapOfTheLastAnswer_data()
{
    QTest::addColumn<Press>("second");  // the second tap, 100 ms after the first
    QTest::addColumn<Press>("closing"); // a press once the double-click time is over
    QTest::newRow("Space twice, then OK clicked") << Press::Space << Press::Click;
    QTest::newRow("Space, Enter, then Enter") << Press::Enter << Press::Enter;
    QTest::newRow("Space, keypad Enter, then Space") << Press::KeypadEnter << Press::Space;
    QTest::newRow("Space, Escape, then Escape") << Press::Escape << Press::Escape;
    QTest::newRow("Space, a click on OK, then keypad Enter") << Press::Click << Press::KeypadEnter;
    QTest::newRow("Space, a double click on OK, then OK clicked")
        << Press::DoubleClick << Press::Click;
}

// The ten questions answered, the tenth by Space: the second tap of a double tap lands on the
// result's OK and leaves it open; once the double-click time is over, each way of closing it
// does so as it always has, and the quiz ends.
void DismissTest::theResultTakesNoSecondTapOfTheLastAnswer()
{
    QFETCH(Press, second);
    QFETCH(Press, closing);
    Form1 form(1000000);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    for (int i = 0; i < 9; ++i)
        answer(form, 4)->click();
    QCOMPARE(form.controller().k, 9);

    bool openAfterSecondTap = false;
    bool openAfterClosing = true;
    ModalAnswerer modals([&](QWidget *box, const ModalAnswerer::Seen &seen) {
        if (seen.prompt)
            return false;
        QAbstractButton *ok = static_cast<QuizMessageBox *>(box)->okButton();
        now += 50; // the second tap, 100 ms after the first
        press(box, second, ok);
        openAfterSecondTap = box->isVisible();
        now += static_cast<std::uint32_t>(doubleClickTime()); // past the double-click time
        if (openAfterSecondTap)
            press(box, closing, ok);
        openAfterClosing = box->isVisible();
        if (openAfterClosing)
            ModalAnswerer::pressOk(box);
        return true;
    });
    answer(form, 4)->setFocus();
    QTest::keyPress(form.windowHandle(), Qt::Key_Space);
    now += 50;
    // The release answers the tenth question and opens the result, 50 ms after the press.
    QTest::keyRelease(form.windowHandle(), Qt::Key_Space);
    QCOMPARE(modals.messageTexts().size(), 1u);
    QVERIFY2(openAfterSecondTap, "the second tap closed the result");
    QVERIFY2(!openAfterClosing, "the result did not close after the double-click time");
    QTRY_VERIFY(!form.isVisible());
}

// A question times out under a pupil's finger: Space went down on an answer before the box,
// its release and a press 100 ms after the box appeared do nothing; Escape later closes it and
// the quiz goes on.
void DismissTest::theTimeOutTakesNoPressOnItsWay()
{
    Form1 form(1000000);
    bool openAfterPresses = false;
    bool openAfterEscape = true;
    ModalAnswerer modals([&](QWidget *box, const ModalAnswerer::Seen &) {
        now += 20;
        keyEvent(box->windowHandle(), QEvent::KeyRelease, Qt::Key_Space, QStringLiteral(" "));
        now += 80;
        keyClick(box->windowHandle(), Qt::Key_Space, QStringLiteral(" "));
        openAfterPresses = box->isVisible();
        now += static_cast<std::uint32_t>(doubleClickTime());
        keyClick(box->windowHandle(), Qt::Key_Escape, QStringLiteral("\x1b"));
        openAfterEscape = box->isVisible();
        if (openAfterEscape)
            ModalAnswerer::pressOk(box);
        return true;
    });
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    answer(form, 1)->setFocus();
    QTest::keyPress(form.windowHandle(), Qt::Key_Space);
    // The countdown's hundred ticks, the last of which opens the box.
    auto *countdown = const_cast<Countdown *>(form.countdown());
    for (int i = 0; i < QuizController::tickLimit && form.controller().k == 0; ++i)
        emit countdown->tick();
    QCOMPARE(modals.messageTexts().size(), 1u);
    QCOMPARE(modals.messageTexts().front(), QStringLiteral("Время закончилось"));
    QVERIFY2(openAfterPresses, "a press on its way closed the time-out box");
    QVERIFY2(!openAfterEscape, "Escape did not close the time-out box after the double-click time");
    QCOMPARE(form.controller().k, 1);
    QVERIFY(form.isVisible());
}

void DismissTest::aQuickDoubleEnterSubmitsNoEmptyName_data()
{
    QTest::addColumn<Press>("second");  // 100 ms after the press on "Начнём!"
    QTest::addColumn<Press>("closing"); // after the name, past the double-click time
    QTest::addColumn<bool>("accepted");
    QTest::newRow("Enter, then Enter") << Press::Enter << Press::Enter << true;
    QTest::newRow("keypad Enter, then OK") << Press::KeypadEnter << Press::Click << true;
    QTest::newRow("Escape, then Escape") << Press::Escape << Press::Escape << false;
    QTest::newRow("a click on OK, then keypad Enter") << Press::Click << Press::KeypadEnter << true;
}

// "Начнём!" pressed, and a second press 100 ms later: the prompt stays open and empty; what is
// typed at once goes into its field, and Enter, OK or Escape after the double-click time end
// it as they always have.
void DismissTest::aQuickDoubleEnterSubmitsNoEmptyName()
{
    QFETCH(Press, second);
    QFETCH(Press, closing);
    QFETCH(bool, accepted);
    Form1 form(1000000);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    bool openAfterSecond = false;
    QString typed;
    int result = -1;
    ModalAnswerer modals([&](QWidget *box, const ModalAnswerer::Seen &seen) {
        if (!seen.prompt)
            return false;
        auto *dialog = static_cast<QInputDialog *>(box);
        QObject::connect(dialog, &QDialog::finished, [&, dialog](int r) {
            result = r;
            typed = dialog->textValue();
        });
        QWidget *ok = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        now += 50;
        press(box, second, ok);
        openAfterSecond = box->isVisible();
        now += 20;
        keyClick(box->windowHandle(), Qt::Key_I, QStringLiteral("i"));
        keyClick(box->windowHandle(), Qt::Key_V, QStringLiteral("v"));
        now += static_cast<std::uint32_t>(doubleClickTime());
        if (box->isVisible())
            press(box, closing, ok);
        if (box->isVisible())
            dialog->reject();
        return true;
    });
    pressStartBySpace(form);
    QCOMPARE(modals.seen().size(), 1u);
    QVERIFY2(openAfterSecond, "the second press closed the prompt");
    QCOMPARE(result, accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(typed, QStringLiteral("iv"));
}

void DismissTest::aHeldKeyActsOnThePromptAsItsPressDid_data()
{
    QTest::addColumn<QString>("typed"); // as the prompt opens
    QTest::addColumn<int>("key");       // then held down, its press this long after the box
    QTest::addColumn<int>("after");     // appeared, for a press and twelve repeats
    QTest::addColumn<bool>("marked");   // its repeats marked as such
    QTest::addColumn<QString>("shown"); // the field once it is up again; the prompt open
    const QString name = QStringLiteral("Ivanova Anna Petrovna");
    for (const bool marked : {true, false}) {
        const char *how = marked ? "" : ", its repeats unmarked";
        QTest::addRow("Backspace%s", how)
            << name << int(Qt::Key_Backspace) << 500 << marked << QStringLiteral("Ivanova ");
        QTest::addRow("a letter%s", how) << QStringLiteral("abc") << int(Qt::Key_X) << 500 << marked
                                         << QStringLiteral("abcxxxxxxxxxxxxx");
        QTest::addRow("a letter typed at once%s", how)
            << QString() << int(Qt::Key_X) << 20 << marked << QStringLiteral("xxxxxxxxxxxxx");
        QTest::addRow("Enter refused and held past the double-click time%s", how)
            << QStringLiteral("iv") << int(Qt::Key_Return) << 100 << marked << QStringLiteral("iv");
    }
}

// A key held in the prompt repeats as its press went: one the prompt took (Backspace, a
// letter) acts at each repeat, as in any field; Enter refused within the double-click time
// stays refused however long it is held, and the prompt stays open.
void DismissTest::aHeldKeyActsOnThePromptAsItsPressDid()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(int, after);
    QFETCH(bool, marked);
    QFETCH(QString, shown);
    Form1 form(1000000);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    QString field;
    bool open = false;
    ModalAnswerer modals([&](QWidget *box, const ModalAnswerer::Seen &seen) {
        if (!seen.prompt)
            return false;
        QWindow *window = box->windowHandle();
        const std::uint32_t opened = now;
        for (const QChar c : typed) {
            now += 10;
            keyClick(window, c.toUpper().unicode(), c);
        }
        const QString text = key == Qt::Key_Return      ? QStringLiteral("\r")
                             : key == Qt::Key_Backspace ? QStringLiteral("\b")
                                                        : QStringLiteral("x");
        now = opened + static_cast<std::uint32_t>(after);
        keyEvent(window, QEvent::KeyPress, key, text);
        // Twelve repeats over twice the double-click time.
        const auto gap = static_cast<std::uint32_t>(doubleClickTime() / 6);
        for (int i = 0; i < 12; ++i) {
            now += gap;
            keyRepeat(window, key, text, marked);
        }
        now += gap;
        keyEvent(window, QEvent::KeyRelease, key, text);
        open = box->isVisible();
        field = static_cast<QInputDialog *>(box)->textValue();
        static_cast<QInputDialog *>(box)->reject();
        return true;
    });
    pressStartBySpace(form);
    QCOMPARE(modals.seen().size(), 1u);
    QVERIFY2(open, "the held key closed the prompt");
    QCOMPARE(field, shown);
}

QTEST_MAIN(DismissTest)
#include "dismiss_test.moc"
