// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The quiz's boxes against a pupil's quick double tap: the press that opened a box, or one on
// its way as it opened, must not close it unread. Inputs go in through the boxes' windows as
// the window system delivers them; the guard's clock is the test's own, so that no verdict
// depends on how fast the machine runs.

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

#include <functional>

namespace {

std::uint32_t now = 0;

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
        QTest::keyClick(window, Qt::Key_Space);
        break;
    case Press::Enter:
        QTest::keyClick(window, Qt::Key_Return);
        break;
    case Press::KeypadEnter:
        QTest::keyClick(window, Qt::Key_Enter, Qt::KeypadModifier);
        break;
    case Press::Escape:
        QTest::keyClick(window, Qt::Key_Escape);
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
};

void DismissTest::init()
{
    now = 1000000;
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
        QTest::keyRelease(box->windowHandle(), Qt::Key_Space);
        now += 80;
        QTest::keyClick(box->windowHandle(), Qt::Key_Space);
        openAfterPresses = box->isVisible();
        now += static_cast<std::uint32_t>(doubleClickTime());
        QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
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
        QTest::keyClick(box->windowHandle(), 'i');
        QTest::keyClick(box->windowHandle(), 'v');
        now += static_cast<std::uint32_t>(doubleClickTime());
        if (box->isVisible())
            press(box, closing, ok);
        if (box->isVisible())
            dialog->reject();
        return true;
    });
    QWidget *start = form.findChild<QWidget *>(QStringLiteral("cmd1"));
    start->setFocus();
    QTest::keyPress(form.windowHandle(), Qt::Key_Space);
    now += 50;
    QTest::keyRelease(form.windowHandle(), Qt::Key_Space);
    QCOMPARE(modals.seen().size(), 1u);
    QVERIFY2(openAfterSecond, "the second press closed the prompt");
    QCOMPARE(result, accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(typed, QStringLiteral("iv"));
}

QTEST_MAIN(DismissTest)
#include "dismiss_test.moc"
