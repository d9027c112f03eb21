// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "answerbutton.h"
#include "atspirelay.h"
#include "countdown.h"
#include "form1.h"
#include "modalanswerer.h"
#include "russiantranslator.h"
#include "verdict.h"

#include "participantname.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAction>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Centres of the answer buttons on screen: answers 3 and 4 above, 1 and 2 below.
const QPoint answerAt[5] = {{}, {160, 324}, {696, 332}, {160, 244}, {696, 236}};
const QPoint startAt(412, 440);
const QPoint stopAt(416, 484);

void clickAt(Form1 &form, QPoint point)
{
    QWidget *target = form.childAt(point);
    QVERIFY2(target, "nothing to click there");
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&form, point));
}

// A press and a release of the left button at a point of the window, stamped with the given
// time in milliseconds, as the platform delivers them: in the coordinates of the button under
// the point, with the screen position beside them.
void clickAtTime(Form1 &form, QPoint point, ulong milliseconds)
{
    QWidget *target = form.childAt(point);
    QVERIFY2(target, "nothing to click there");
    const QPointF local = target->mapFrom(&form, point);
    const QPointF global = form.mapToGlobal(point);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, local, global, Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
        event.setTimestamp(milliseconds);
        QApplication::sendEvent(target, &event);
    }
}

// A tick short enough that a hundred of them pass while a test waits.
constexpr int fastTick = 2;

Countdown *timerOf(Form1 &form)
{
    return form.findChild<Countdown *>(QStringLiteral("Timer1"));
}

// Shows a window of fast ticks and lets question 0 time out.
void runToTheFirstTimeOut(Form1 &form)
{
    QCOMPARE(timerOf(form)->tickMilliseconds(), fastTick);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_COMPARE(form.controller().k, 1);
    timerOf(form)->stop();
}

QString labelText(Form1 &form)
{
    return form.findChild<QLabel *>(QStringLiteral("Label1"))->text();
}

// The colour at a point given in the window's own pixels, whatever the screen's density.
QColor pixelAt(const QImage &shot, QPoint point)
{
    return shot.pixelColor(point * shot.devicePixelRatio());
}

// How far apart two colours are: the largest difference of their channels.
int distance(const QColor &a, const QColor &b)
{
    return qMax(qAbs(a.red() - b.red()),
                qMax(qAbs(a.green() - b.green()), qAbs(a.blue() - b.blue())));
}

// Asks for the name, then presses the same answer button on all ten questions.
void playWithOneButton(Form1 &form, int button)
{
    clickAt(form, startAt);
    for (int i = 0; i < 10; ++i)
        clickAt(form, answerAt[button]);
    QTRY_VERIFY(!form.isVisible());
}

int progressOf(Form1 &form)
{
    return form.findChild<QProgressBar *>(QStringLiteral("ProgressBar1"))->value();
}

// Whether the accessible tree below iface holds an element with this role and name.
bool accessibleHas(QAccessibleInterface *iface, QAccessible::Role role, const QString &name)
{
    if (!iface)
        return false;
    if (iface->role() == role && (name.isNull() || iface->text(QAccessible::Name) == name))
        return true;
    for (int i = 0; i < iface->childCount(); ++i)
        if (accessibleHas(iface->child(i), role, name))
            return true;
    return false;
}

// What the accessibility events say, as a screen reader receives them: the kind, the object,
// and its accessible name at that moment.
struct Heard
{
    QAccessible::Event type;
    QString object;
    QString name;
    QAccessible::Role role;
};
std::vector<Heard> heard;

void hear(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    heard.push_back({event->type(), event->object() ? event->object()->objectName() : QString(),
                     iface ? iface->text(QAccessible::Name) : QString(),
                     iface ? iface->role() : QAccessible::NoRole});
}

// The events that make a screen reader speak: a notification shown, a name or a description
// changed. Progress and focus are left out.
QStringList spoken()
{
    QStringList said;
    for (const Heard &h : heard) {
        if (h.type == QAccessible::ObjectShow)
            said << QStringLiteral("shown %1 (role %2): %3").arg(h.object).arg(h.role).arg(h.name);
        else if (h.type == QAccessible::NameChanged)
            said << QStringLiteral("name %1: %2").arg(h.object, h.name);
        else if (h.type == QAccessible::DescriptionChanged)
            said << QStringLiteral("description %1: %2").arg(h.object, h.name);
    }
    return said;
}

const QString question0 = QStringLiteral(
    "Стандарт компакт-дисков и дисководов, позволяющий осуществлять не только чтение, но и "
    "однократнуб запись данных на CD");

} // namespace

class Form1Test : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layout_data();
    void layout();
    void windowAtLoad();
    void answerButtonShowsCaptionLiterally();
    void coloursFollowTheDesktopTheme();
    void backgroundKeepsTheActiveColourWhileABoxHasFocus();
    void backdropIsDrawnUnscaledAtTheTopLeft();
    void fullBarStandsOutFromTheBackground_data();
    void fullBarStandsOutFromTheBackground();
    void clicksPlayTheWholeQuiz();
    void quickClicksOnTwoAnswersAnswerTwice_data();
    void quickClicksOnTwoAnswersAnswerTwice();
    void stopPausesAndAnAnswerRestarts();
    void startingAgainAndAgainLeavesTheCountdownsTimerAlone();
    void aKeyPressesTheFocusedButtonOnce_data();
    void aKeyPressesTheFocusedButtonOnce();
    void theNameFieldTakesAtMostTheLimit();
    void answersLookTheSameUnderTheMouse_data();
    void answersLookTheSameUnderTheMouse();
    void timeOutShowsTheMessageWithAFullBar();
    void aPressUnderTheTimeOutBoxChangesNothing();
    void markupInANameIsShownAsTyped();
    void finishingWhileThePromptIsOpenEndsCleanly();
    void closingEarlyEndsTheProgramWithoutAMessage();
    void everyControlIsAccessible();
    void qtsOwnTextsAreRussianAndThePromptHasRoomForItsTitle();
    void aScreenReaderHearsEachNewQuestionAndNoTick();
    void theRelayPassesEveryEventOnToTheBridge();

private:
    RussianTranslator m_translator;
};

void Form1Test::initTestCase()
{
    // As the program does at start.
    QVERIFY(m_translator.isLoaded());
    QApplication::installTranslator(&m_translator);
}

void Form1Test::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("points");

    QTest::newRow("ARButton1") << "ARButton1" << QRect(0, 296, 321, 57) << "CD-ROM" << 9.75;
    QTest::newRow("ARButton2") << "ARButton2" << QRect(544, 304, 305, 57) << "DVD" << 9.75;
    QTest::newRow("ARButton3") << "ARButton3" << QRect(0, 216, 321, 57) << "lomega ZIP" << 9.75;
    QTest::newRow("ARButton4") << "ARButton4" << QRect(544, 208, 305, 57) << "CD - R" << 9.75;
    QTest::newRow("ProgressBar1") << "ProgressBar1" << QRect(24, 512, 809, 17) << QString() << 0.0;
    QTest::newRow("Label1") << "Label1" << QRect(32, 368, 785, 49) << question0 << 12.0;
    QTest::newRow("cmd1") << "cmd1" << QRect(304, 424, 217, 33) << "Начнём!" << 9.75;
    QTest::newRow("cmd2") << "cmd2" << QRect(336, 464, 161, 41) << "Остановка" << 9.75;
}

void Form1Test::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(qreal, points);

    Form1 form;
    QCOMPARE(form.size(), QSize(863, 588));
    QCOMPARE(form.windowTitle(), QStringLiteral("Смекалон"));
    auto *control = form.findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(QRect(control->mapTo(&form, QPoint()), control->size()), geometry);
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        QCOMPARE(button->text(), text);
    if (auto *label = qobject_cast<QLabel *>(control))
        QCOMPARE(label->text(), text);
    if (points > 0) {
        QCOMPARE(control->font().pointSizeF(), points);
        QVERIFY(control->font().bold());
    }
}

void Form1Test::windowAtLoad()
{
    Form1 form;
    auto *label = form.findChild<QLabel *>(QStringLiteral("Label1"));
    QVERIFY(label->wordWrap());
    QCOMPARE(label->alignment(), Qt::AlignCenter);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->frameShape(), QFrame::Box);
    // The longest question wraps and still fits the label.
    QVERIFY(label->heightForWidth(label->contentsRect().width()) <= label->height());

    auto *bar = form.findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 100);
    QCOMPARE(bar->value(), 0);
    QVERIFY(!bar->isTextVisible());

    Countdown *countdown = timerOf(form);
    QVERIFY(countdown->isActive());
    QCOMPARE(countdown->tickMilliseconds(), 200);
    // A precise one-shot timer, armed each time for what is left to the next tick.
    auto *timer = countdown->findChild<QTimer *>();
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QVERIFY(timer->isSingleShot());
    QCOMPARE(timer->timerType(), Qt::PreciseTimer);

    // Tab goes through the answers in their numbers' order, then start and stop.
    QStringList order;
    QWidget *w = form.findChild<QWidget *>(QStringLiteral("ARButton1"));
    for (int i = 0; i < 6; ++i) {
        order << w->objectName();
        do
            w = w->nextInFocusChain();
        while (w->focusPolicy() == Qt::NoFocus);
    }
    QCOMPARE(order,
             QStringList({"ARButton1", "ARButton2", "ARButton3", "ARButton4", "cmd1", "cmd2"}));

    auto *answer = form.findChild<AnswerButton *>(QStringLiteral("ARButton1"));
    const QPalette pal = form.palette();
    QCOMPARE(answer->foreColor(), pal.color(QPalette::ButtonText));
    QCOMPARE(answer->backColor(), pal.color(QPalette::Button));
    QCOMPARE(answer->backColorOnMouse(), pal.color(QPalette::Button));
}

void Form1Test::answerButtonShowsCaptionLiterally()
{
    AnswerButton button;
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    button.setCaption(QStringLiteral("Tom & &Jerry"));
    QCOMPARE(button.caption(), QStringLiteral("Tom & &Jerry"));
    QCOMPARE(QAccessible::queryAccessibleInterface(&button)->text(QAccessible::Name),
             QStringLiteral("Tom & &Jerry"));
    QVERIFY(button.shortcut().isEmpty());

    button.show();
    button.setFocus();
    QTest::keyClick(&button, Qt::Key_Space);
    QCOMPARE(clicks.count(), 1);
}

void Form1Test::coloursFollowTheDesktopTheme()
{
    Form1 form;
    const QPalette light = QApplication::palette();
    auto restore = qScopeGuard([&] { QApplication::setPalette(light); });
    QPalette dark = light;
    dark.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Highlight, QColor(0x1d, 0x54, 0x7a));
    QApplication::setPalette(dark);

    auto *answer = form.findChild<AnswerButton *>(QStringLiteral("ARButton3"));
    QTRY_COMPARE(answer->backColor(), dark.color(QPalette::Button));
    QCOMPARE(answer->palette().color(QPalette::Button), dark.color(QPalette::Button));
    QCOMPARE(answer->palette().color(QPalette::ButtonText), dark.color(QPalette::ButtonText));
    QCOMPARE(pixelAt(form.grab().toImage(), {600, 100}), dark.color(QPalette::Highlight));
    restore.dismiss();
    QApplication::setPalette(light);
    QTRY_COMPARE(answer->backColor(), light.color(QPalette::Button));
}

void Form1Test::backgroundKeepsTheActiveColourWhileABoxHasFocus()
{
    const QPalette original = QApplication::palette();
    auto restore = qScopeGuard([&] { QApplication::setPalette(original); });
    QPalette pal = original;
    pal.setColor(QPalette::Active, QPalette::Highlight, QColor(0x0a, 0x24, 0x6a));
    pal.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0x80, 0x80, 0x80));
    QApplication::setPalette(pal);

    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QColor underBox;
    ModalAnswerer modals([&](QWidget *box, const ModalAnswerer::Seen &) {
        underBox = pixelAt(form.grab().toImage(), {600, 100});
        ModalAnswerer::pressOk(box);
        return true;
    });
    form.showMessage("Время закончилось", "");
    QCOMPARE(modals.seen().size(), 1u);
    QCOMPARE(underBox, QColor(0x0a, 0x24, 0x6a));
}

void Form1Test::backdropIsDrawnUnscaledAtTheTopLeft()
{
    const QImage picture(QStringLiteral(":/backdrop.bmp"));
    QCOMPARE(picture.size(), QSize(416, 298));
    Form1 form;
    const QImage shot = form.grab().toImage();
    const QColor background = form.palette().color(QPalette::Active, QPalette::Highlight);
    // Points of the picture that no control covers, and its last row and column.
    const QPoint points[] = {{0, 0}, {60, 40}, {208, 120}, {380, 200}, {415, 297}, {340, 280}};
    int unlikeBackground = 0;
    for (QPoint p : points) {
        const QColor expected = picture.pixelColor(p);
        QVERIFY2(distance(pixelAt(shot, p), expected) <= 24,
                 qPrintable(QStringLiteral("at %1,%2").arg(p.x()).arg(p.y())));
        unlikeBackground += distance(expected, background) > 24;
    }
    QVERIFY(unlikeBackground >= 3);
    // Just beyond the picture the background shows.
    QCOMPARE(pixelAt(shot, {417, 100}), background);
}

void Form1Test::fullBarStandsOutFromTheBackground_data()
{
    QTest::addColumn<QColor>("highlight");
    QTest::newRow("default") << QApplication::palette().color(QPalette::Highlight);
    QTest::newRow("dark") << QColor(0x1d, 0x54, 0x7a);
    QTest::newRow("light") << QColor(0xcc, 0xe4, 0xf7);
}

void Form1Test::fullBarStandsOutFromTheBackground()
{
    QFETCH(QColor, highlight);
    const QPalette original = QApplication::palette();
    auto restore = qScopeGuard([&] { QApplication::setPalette(original); });
    QPalette pal = original;
    pal.setColor(QPalette::Highlight, highlight);
    QApplication::setPalette(pal);

    Form1 form;
    form.findChild<QProgressBar *>(QStringLiteral("ProgressBar1"))->setValue(100);
    const QImage shot = form.grab().toImage();
    QCOMPARE(pixelAt(shot, {10, 520}), highlight); // beside the bar
    QVERIFY2(distance(pixelAt(shot, {428, 520}), highlight) >= 48,
             qPrintable(pixelAt(shot, {428, 520}).name()));
}

void Form1Test::clicksPlayTheWholeQuiz()
{
    ModalAnswerer modals(ModalAnswerer::acceptingWithName(QStringLiteral("Иван Петров")));
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    clickAt(form, startAt);
    QTRY_COMPARE(modals.seen().size(), 1u);
    QVERIFY(modals.seen()[0].prompt);
    QCOMPARE(modals.seen()[0].title, QStringLiteral("Регистрация"));
    QCOMPARE(modals.seen()[0].text, QStringLiteral("Введите имя и фамилию:"));

    // Right answers are 4 1 4 1 2 3 2 1 4 3; every button scores once and misses once.
    const struct
    {
        int button;
        int score;
    } plays[] = {{4, 1}, {1, 2}, {3, 2}, {2, 2}, {2, 3}, {3, 4}, {2, 5}, {1, 6}, {4, 7}, {1, 7}};
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(form.controller().k, i);
        clickAt(form, answerAt[plays[i].button]);
        QCOMPARE(form.controller().k1, plays[i].score);
        if (i < 9)
            QCOMPARE(progressOf(form), 0);
    }
    QTRY_VERIFY(!form.isVisible());
    const auto messages = modals.messageTexts();
    QCOMPARE(messages.size(), 1u);
    QCOMPARE(messages[0], QString::fromStdString(resultMessage("Иван Петров", 7)));
    QCOMPARE(modals.seen().back().title, QStringLiteral("Результат"));
    QVERIFY(modals.seen().back().onlyOk);
    QVERIFY(modals.seen().back().noIcon);
    // Wide enough that the score stays on the line of its sentence.
    QCOMPARE(modals.seen().back().textLines, 1);
    QVERIFY(!timerOf(form)->isActive());
}

void Form1Test::quickClicksOnTwoAnswersAnswerTwice_data()
{
    // Two clicks within the double-click time, the second at the same place of its own button
    // as the first: only the window's (the screen's) positions tell them apart.
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("answered");
    QTest::newRow("answer 3, then answer 1 below it") << 3 << 1 << 2;
    QTest::newRow("answer 4, then answer 2 below it") << 4 << 2 << 2;
    QTest::newRow("answer 1 twice: a double click") << 1 << 1 << 1;
}

void Form1Test::quickClicksOnTwoAnswersAnswerTwice()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, answered);

    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    QVERIFY(interval > 150);
    // Times far from any press an earlier test made.
    const ulong start = 100000000;
    clickAtTime(form, answerAt[first], start);
    QCOMPARE(form.controller().k, 1);
    clickAtTime(form, answerAt[second], start + 150);
    QCOMPARE(form.controller().k, answered);
    // After the double-click time the same place answers again.
    clickAtTime(form, answerAt[second], start + 150 + ulong(interval) + 1);
    QCOMPARE(form.controller().k, answered + 1);
}

void Form1Test::stopPausesAndAnAnswerRestarts()
{
    ModalAnswerer modals(ModalAnswerer::acceptingWithName(QStringLiteral("Оля")));
    Form1 form(fastTick);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(form.controller().q >= 5);

    clickAt(form, stopAt);
    QVERIFY(!timerOf(form)->isActive());
    const int paused = form.controller().q;
    QTest::qWait(30);
    QCOMPARE(form.controller().q, paused);
    QCOMPARE(progressOf(form), paused);

    clickAt(form, startAt);
    QTRY_VERIFY(timerOf(form)->isActive());
    QCOMPARE(modals.seen().size(), 1u);
    QVERIFY(form.controller().q >= paused);
    clickAt(form, stopAt);

    clickAt(form, answerAt[2]);
    QCOMPARE(form.controller().k, 1);
    QVERIFY(timerOf(form)->isActive());
    QCOMPARE(labelText(form), QStringLiteral("Инженер-проектировщик программных средств"));
}

// Start, then Escape at the prompt, again and again while the countdown runs: each press finds
// the timer armed for the tick due and leaves it alone (armed again, a QTimer starts over, and
// presses faster than what is left of a tick would hold it back). Counted at the countdown's
// arming, the verdict does not depend on how fast the prompts come and go.
void Form1Test::startingAgainAndAgainLeavesTheCountdownsTimerAlone()
{
    int prompts = 0;
    ModalAnswerer modals([&](QWidget *box, const ModalAnswerer::Seen &seen) {
        if (seen.prompt) {
            ++prompts;
            QTest::keyClick(box, Qt::Key_Escape);
        } else {
            ModalAnswerer::pressOk(box);
        }
        return true;
    });
    Form1 form;
    Countdown *countdown = timerOf(form);
    const QTimer *timer = countdown->findChild<QTimer *>();
    QVERIFY(timer);
    // The ticks arm an expired timer; only an arming of an active one puts a firing off.
    int armings = 0;
    int restarts = 0;
    connect(countdown, &Countdown::armed, this, [&] {
        ++armings;
        restarts += timer->isActive();
    });
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (int i = 0; i < 20; ++i) {
        QVERIFY(countdown->isActive());
        clickAt(form, startAt);
    }
    QCOMPARE(prompts, 20);
    QCOMPARE(restarts, 0);

    // Paused, Start switches the countdown on afresh: its timer is armed then.
    clickAt(form, stopAt);
    QVERIFY(!timer->isActive());
    armings = 0;
    clickAt(form, startAt);
    QCOMPARE(prompts, 21);
    QVERIFY(armings >= 1);
    QVERIFY(timer->isActive());
    QCOMPARE(restarts, 0);
}

void Form1Test::aKeyPressesTheFocusedButtonOnce_data()
{
    QTest::addColumn<int>("key");
    // How the platform hands on a held key's repeats: marked as repeats, or each as a release
    // and a new press at the same time, as Qt on X11 does when the two do not reach it together
    // (on a single-core or busy machine, often).
    QTest::addColumn<bool>("marked");
    const struct
    {
        const char *name;
        Qt::Key key;
    } keys[] = {{"Space", Qt::Key_Space}, {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}};
    for (const auto &k : keys) {
        QTest::addRow("%s, repeats marked", k.name) << int(k.key) << true;
        QTest::addRow("%s, repeats as a release and a press", k.name) << int(k.key) << false;
    }
}

// Space, Return and the keypad's Enter press the focused answer or push button, once a press,
// held down however long and however its repeats come: the window's key events as the platform
// delivers them, with its times.
void Form1Test::aKeyPressesTheFocusedButtonOnce()
{
    QFETCH(int, key);
    QFETCH(bool, marked);
    const Qt::KeyboardModifiers modifiers =
        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
    ulong time = 100'000;
    const auto sendTo = [&](QWindow *window, QEvent::Type type, bool repeat) {
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
            window, time, type, key, modifiers, text, repeat);
    };
    // A prompt opened by a held key takes the repeats that come while it is open (here one
    // press and its release) before it is cancelled; the key is still held when it closes.
    ModalAnswerer modals([&](QWidget *box, const ModalAnswerer::Seen &seen) {
        if (seen.prompt && !marked) {
            sendTo(box->windowHandle(), QEvent::KeyPress, false);
            time += 33;
            sendTo(box->windowHandle(), QEvent::KeyRelease, false);
        }
        seen.prompt ? static_cast<QDialog *>(box)->reject() : ModalAnswerer::pressOk(box);
        return true;
    });
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const auto send = [&](QEvent::Type type, bool repeat) {
        sendTo(form.windowHandle(), type, repeat);
    };
    const auto focus = [&](const char *name) {
        auto *control = form.findChild<QWidget *>(QLatin1String(name));
        control->setFocus();
        QCOMPARE(form.focusWidget(), control);
    };
    // Held for a second: the keyboard repeats every 33 ms after half a second.
    const auto hold = [&] {
        send(QEvent::KeyPress, false);
        time += 500;
        for (int i = 0; i < 15; ++i, time += 33) {
            send(QEvent::KeyRelease, marked);
            send(QEvent::KeyPress, marked);
        }
        send(QEvent::KeyRelease, false);
        time += 300;
    };
    const auto tap = [&] {
        send(QEvent::KeyPress, false);
        time += 80;
        send(QEvent::KeyRelease, false);
        time += 300;
    };

    // Question 0's right answer held: one question answered.
    focus("ARButton4");
    hold();
    QCOMPARE(form.controller().k, 1);
    QCOMPARE(form.controller().k1, 1);
    // Question 1's right answer, then question 2's wrong one: a question a press.
    focus("ARButton1");
    tap();
    QCOMPARE(form.controller().k, 2);
    tap();
    QCOMPARE(form.controller().k, 3);
    QCOMPARE(form.controller().k1, 2);
    // Held on "Начнём!": one prompt (cancelled here); a press on "Остановка" stops the countdown.
    focus("cmd1");
    hold();
    QCOMPARE(modals.seen().size(), 1u);
    QVERIFY(timerOf(form)->isActive());
    focus("cmd2");
    tap();
    QVERIFY(!timerOf(form)->isActive());
    QCOMPARE(form.controller().k, 3);
}

// Typed or pasted, the name prompt's field keeps the first hundred characters.
void Form1Test::theNameFieldTakesAtMostTheLimit()
{
    const QString tooLong = QString(nameMaxLength, QChar(0x042F)) + QStringLiteral("лишнее");
    QClipboard *clipboard = QGuiApplication::clipboard();
    QStringList kept;
    ModalAnswerer modals([&](QWidget *box, const ModalAnswerer::Seen &seen) {
        if (!seen.prompt) {
            ModalAnswerer::pressOk(box);
            return true;
        }
        auto *field = box->findChild<QLineEdit *>();
        if (!field) {
            kept << QStringLiteral("no field");
            box->close();
            return true;
        }
        if (kept.isEmpty()) {
            // A key at a time, each with its character, as a keyboard types them.
            for (const QChar c : tooLong) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QApplication::sendEvent(field, &press);
            }
        } else {
            clipboard->setText(tooLong);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        }
        kept << field->text();
        static_cast<QInputDialog *>(box)->accept();
        return true;
    });
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    clickAt(form, startAt);
    clickAt(form, startAt);
    const QString first = tooLong.left(nameMaxLength);
    QCOMPARE(kept, QStringList({first, first}));
    playWithOneButton(form, 1);
    QCOMPARE(modals.messageTexts().back(),
             QString::fromStdString(resultMessage(first.toStdString(), 3)));
}

void Form1Test::answersLookTheSameUnderTheMouse_data()
{
    QTest::addColumn<QString>("style");
    for (const QString &key : QStyleFactory::keys())
        QTest::newRow(qPrintable(key)) << key;
}

// The answers have the same colour with the mouse over them as without, and no style's hover
// highlight shows either.
void Form1Test::answersLookTheSameUnderTheMouse()
{
    QFETCH(QString, style);
    if (QGuiApplication::platformName() == QLatin1String("wayland"))
        QSKIP("a Wayland client cannot move the pointer");
    const std::unique_ptr<QStyle> look(QStyleFactory::create(style));
    QVERIFY(look);
    Form1 form;
    timerOf(form)->stop();
    auto *answer = form.findChild<AnswerButton *>(QStringLiteral("ARButton3"));
    answer->setStyle(look.get());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // Over it first: the window may open under the pointer where the last test left it, and
    // Qt sends the first leave only after a move inside the window.
    QTest::mouseMove(&form, answerAt[3] + QPoint(1, 1));
    QTest::mouseMove(&form, QPoint(600, 100));
    QTRY_VERIFY(!answer->underMouse());
    const QImage away = answer->grab().toImage();
    QTest::mouseMove(&form, answerAt[3]);
    QTRY_VERIFY(answer->underMouse());
    QTest::qWait(50); // any hover animation of the style
    const QImage over = answer->grab().toImage();
    QCOMPARE(over.size(), away.size());
    int changed = 0;
    for (int y = 0; y < over.height(); ++y)
        for (int x = 0; x < over.width(); ++x)
            changed += over.pixel(x, y) != away.pixel(x, y);
    QCOMPARE(changed, 0);
}

void Form1Test::timeOutShowsTheMessageWithAFullBar()
{
    Form1 form(fastTick);
    int barUnderMessage = -1;
    bool timerUnderMessage = true;
    ModalAnswerer modals([&](QWidget *box, const ModalAnswerer::Seen &) {
        barUnderMessage = progressOf(form);
        timerUnderMessage = timerOf(form)->isActive();
        ModalAnswerer::pressOk(box);
        return true;
    });
    runToTheFirstTimeOut(form);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(modals.seen().size(), 1u);
    QCOMPARE(modals.seen()[0].text, QStringLiteral("Время закончилось"));
    QCOMPARE(modals.seen()[0].title, QString());
    QVERIFY(modals.seen()[0].onlyOk);
    QCOMPARE(barUnderMessage, 100);
    QVERIFY(!timerUnderMessage);
    QCOMPARE(form.controller().k1, 0);
    QCOMPARE(labelText(form), QStringLiteral("Инженер-проектировщик программных средств"));
}

// Assistive tools and speech control press a button through its accessible action, which the
// modal box does not stop: under the time-out box, that must change nothing.
void Form1Test::aPressUnderTheTimeOutBoxChangesNothing()
{
    Form1 form(fastTick);
    bool pressed = false;
    ModalAnswerer modals([&](QWidget *box, const ModalAnswerer::Seen &seen) {
        if (seen.prompt || pressed) { // opened under the box: the fault this test is about
            box->close();
            return true;
        }
        for (const char *name : {"ARButton4", "cmd1"}) { // 4 is right on question 0
            QAccessibleInterface *button =
                QAccessible::queryAccessibleInterface(form.findChild<QWidget *>(name));
            button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        pressed = true;
        // Qt's press is an animated click, which lands a little later: the box stays open
        // until well after it.
        QTimer::singleShot(400, box, [box] { ModalAnswerer::pressOk(box); });
        return false;
    });
    runToTheFirstTimeOut(form);
    if (QTest::currentTestFailed())
        return;
    QTest::qWait(200);
    QVERIFY(pressed);
    QCOMPARE(form.controller().k, 1);
    QCOMPARE(form.controller().k1, 0);
    QCOMPARE(modals.seen().size(), 1u); // no prompt opened under the box
    QCOMPARE(labelText(form), QStringLiteral("Инженер-проектировщик программных средств"));
}

void Form1Test::markupInANameIsShownAsTyped()
{
    const QString name = QStringLiteral("<b>Вася</b><img src=\"x.png\"> & Co");
    ModalAnswerer modals(ModalAnswerer::acceptingWithName(name));
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    playWithOneButton(form, 1);
    QCOMPARE(modals.seen().at(0).text, QStringLiteral("Введите имя и фамилию:"));
    QCOMPARE(modals.messageTexts().at(0),
             QString::fromStdString(resultMessage(name.toStdString(), 3)));
    QCOMPARE(modals.seen().back().format, Qt::PlainText);
}

void Form1Test::finishingWhileThePromptIsOpenEndsCleanly()
{
    Form1 form(fastTick);
    // Leaves the name prompt open and accepts every message above it.
    ModalAnswerer modals([](QWidget *box, const ModalAnswerer::Seen &seen) {
        if (seen.prompt)
            return false;
        ModalAnswerer::pressOk(box);
        return true;
    });
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (int i = 0; i < 9; ++i)
        clickAt(form, answerAt[1]);
    QCOMPARE(form.controller().k, 9);

    clickAt(form, startAt);
    QTRY_VERIFY(!form.isVisible());
    QTRY_VERIFY(!QApplication::activeModalWidget());
    const auto messages = modals.messageTexts();
    QCOMPARE(messages.size(), 2u);
    QCOMPARE(messages[0], QStringLiteral("Время закончилось"));
    QCOMPARE(messages[1], QString::fromStdString(resultMessage("", 3)));
    QVERIFY(!timerOf(form)->isActive());
    QVERIFY(form.controller().isFinished());
}

void Form1Test::closingEarlyEndsTheProgramWithoutAMessage()
{
    ModalAnswerer modals(ModalAnswerer::acceptingWithName(QStringLiteral("x")));
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    clickAt(form, answerAt[4]);
    QTimer::singleShot(50, &form, &QWidget::close);
    QApplication::setQuitOnLastWindowClosed(true);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!form.isVisible());
    QVERIFY(!timerOf(form)->isActive());
    QVERIFY(modals.seen().empty());
    QCOMPARE(form.controller().k, 1);
}

void Form1Test::everyControlIsAccessible()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const struct
    {
        const char *name;
        QAccessible::Role role;
        QString text;
    } controls[] = {
        {"ARButton1", QAccessible::Button, "CD-ROM"},
        {"ARButton4", QAccessible::Button, "CD - R"},
        {"Label1", QAccessible::Notification, question0},
        {"cmd1", QAccessible::Button, "Начнём!"},
        {"cmd2", QAccessible::Button, "Остановка"},
        {"ProgressBar1", QAccessible::StatusBar, "Осталось 20 секунд из 20"},
        {"Answers", QAccessible::ToolBar, question0},
        {"Form1", QAccessible::Window, "Смекалон"},
    };
    // Compared as lists, so that a failure names the control.
    QStringList seen;
    QStringList expected;
    for (const auto &c : controls) {
        auto *widget = form.objectName() == QLatin1String(c.name)
                           ? &form
                           : form.findChild<QWidget *>(QLatin1String(c.name));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
        QVERIFY2(iface, c.name);
        expected << QStringLiteral("%1: role %2, %3").arg(c.name).arg(c.role).arg(c.text);
        seen << QStringLiteral("%1: role %2, %3")
                    .arg(c.name)
                    .arg(iface->role())
                    .arg(iface->text(QAccessible::Name));
    }
    QCOMPARE(seen, expected);
    // Each answer says its place; the question belongs to the group they are in.
    auto *answer = QAccessible::queryAccessibleInterface(
        form.findChild<QWidget *>(QStringLiteral("ARButton2")));
    QCOMPARE(answer->text(QAccessible::Description), QStringLiteral("2 из 4"));
    QCOMPARE(answer->parent()->role(), QAccessible::ToolBar);
    QCOMPARE(answer->parent()->text(QAccessible::Name), question0);

    // The countdown says the time left, and that it is stopped.
    auto *bar = form.findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
    QAccessibleInterface *countdown = QAccessible::queryAccessibleInterface(bar);
    bar->setValue(42);
    QCOMPARE(countdown->valueInterface()->currentValue().toInt(), 42);
    QCOMPARE(countdown->text(QAccessible::Name), QStringLiteral("Осталось 12 секунд из 20"));
    clickAt(form, stopAt);
    QCOMPARE(countdown->text(QAccessible::Name),
             QStringLiteral("Отсчёт остановлен. Осталось 12 секунд из 20"));

    // The boxes too: the result message's text and the prompt's label and field.
    bool promptReadable = false;
    bool messageReadable = false;
    ModalAnswerer modals([&](QWidget *box, const ModalAnswerer::Seen &seen) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
        if (seen.prompt) {
            promptReadable = accessibleHas(iface, QAccessible::StaticText, seen.text) &&
                             accessibleHas(iface, QAccessible::EditableText, QString());
            static_cast<QInputDialog *>(box)->reject();
        } else {
            // As Qt's own message box: an alert named by its title, its text the value.
            messageReadable = iface->role() == QAccessible::AlertMessage &&
                              iface->text(QAccessible::Name) == seen.title &&
                              iface->text(QAccessible::Value) == seen.text &&
                              accessibleHas(iface, QAccessible::StaticText, seen.text);
            ModalAnswerer::pressOk(box);
        }
        return true;
    });
    playWithOneButton(form, 1);
    QVERIFY(promptReadable);
    QVERIFY(messageReadable);
}

void Form1Test::qtsOwnTextsAreRussianAndThePromptHasRoomForItsTitle()
{
    // Without mnemonics and shortcuts: "&Отменить действие\tCtrl+Z" reads "Отменить действие".
    const auto plain = [](QString text) {
        return text.remove(QLatin1Char('&')).section('\t', 0, 0);
    };
    QStringList menu;
    int room = 0;
    ModalAnswerer modals([&](QWidget *box, const ModalAnswerer::Seen &seen) {
        // Where the program draws the frame itself (Wayland), the title needs the box's width
        // beside the frame's three buttons.
        room = box->width() - box->fontMetrics().horizontalAdvance(seen.title);
        std::unique_ptr<QMenu> standard(box->findChild<QLineEdit *>()->createStandardContextMenu());
        for (QAction *action : standard->actions())
            if (!action->isSeparator())
                menu << plain(action->text());
        static_cast<QInputDialog *>(box)->reject();
        return true;
    });
    Form1 form;
    form.findChild<QPushButton *>(QStringLiteral("cmd1"))->click();
    QCOMPARE(modals.seen().size(), 1u);
    QStringList buttons = modals.seen()[0].buttons;
    std::transform(buttons.begin(), buttons.end(), buttons.begin(), plain);
    QCOMPARE(buttons, QStringList({"OK", "Отмена"}));
    QVERIFY2(room >= 150, qPrintable(QString::number(room)));
    QCOMPARE(menu, QStringList({"Отменить действие", "Повторить действие", "Вырезать", "Копировать",
                                "Вставить", "Удалить", "Выделить всё"}));
}

// As while a screen reader listens: accessibility active, and every event heard.
struct ScreenReader
{
    ScreenReader()
    {
        platform()->setActive(true);
        QAccessible::installUpdateHandler(hear);
    }
    ~ScreenReader()
    {
        QAccessible::installUpdateHandler(nullptr);
        platform()->setActive(false);
        heard.clear();
    }
    static QPlatformAccessibility *platform()
    {
        return QGuiApplicationPrivate::platformIntegration()->accessibility();
    }
};

void Form1Test::aScreenReaderHearsEachNewQuestionAndNoTick()
{
    QVERIFY(ScreenReader::platform());
    ScreenReader reader;
    ModalAnswerer modals([](QWidget *box, const ModalAnswerer::Seen &) {
        ModalAnswerer::pressOk(box);
        return true;
    });
    Form1 form(fastTick);
    timerOf(form)->stop(); // until the first answer
    form.show();
    form.activateWindow();
    // Wayland gives no way to activate a window of one's own; there it is active when shown.
    if (QGuiApplicationPrivate::platformIntegration()->hasCapability(
            QPlatformIntegration::WindowActivation))
        QVERIFY(QTest::qWaitForWindowActive(&form));
    else
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *first = form.findChild<QWidget *>(QStringLiteral("ARButton1"));
    first->setFocus();

    // An answer: the new question is announced, then every button's new caption.
    const QString question1 = QStringLiteral("Инженер-проектировщик программных средств");
    heard.clear();
    clickAt(form, answerAt[2]);
    const QStringList afterAnswer = spoken();
    QCOMPARE(afterAnswer.filter(QStringLiteral("shown")),
             QStringList({QStringLiteral("shown Label1 (role %1): %2")
                              .arg(QAccessible::Notification)
                              .arg(question1)}));
    QVERIFY2(afterAnswer.contains(QStringLiteral("name ARButton1: Программист")),
             qPrintable(afterAnswer.join('\n')));
    QVERIFY(afterAnswer.indexOf(QRegularExpression("^shown")) <
            afterAnswer.indexOf(QStringLiteral("name ARButton1: Программист")));
    QVERIFY(afterAnswer.contains(QStringLiteral("name Answers: ") + question1));

    // Ticks move the bar and say nothing.
    heard.clear();
    QVERIFY(timerOf(form)->isActive());
    QTRY_VERIFY(form.controller().q >= 20);
    timerOf(form)->stop();
    QCOMPARE(spoken(), QStringList());
    QVERIFY(std::any_of(heard.begin(), heard.end(),
                        [](const Heard &h) { return h.type == QAccessible::ValueChanged; }));

    // A time-out with focus on an answer: focus coming back from the box says the question
    // (the group's name), so no announcement on top of it; with focus elsewhere there is one.
    for (const char *focused : {"ARButton1", "cmd1"}) {
        form.findChild<QWidget *>(QLatin1String(focused))->setFocus();
        const int question = form.controller().k;
        heard.clear();
        timerOf(form)->start();
        QTRY_COMPARE(form.controller().k, question + 1);
        timerOf(form)->stop();
        const bool announced = !spoken().filter(QRegularExpression("^shown Label1")).isEmpty();
        QVERIFY2(announced == (QLatin1String(focused) == QLatin1String("cmd1")), focused);
        QVERIFY(!spoken().filter(QRegularExpression("^name Answers: ")).isEmpty());
    }
    // A second time-out with focus on an answer, then an answer: that question is announced,
    // as after any answer.
    form.findChild<QWidget *>(QStringLiteral("ARButton1"))->setFocus();
    for (int i = 0; i < 2; ++i) {
        const int question = form.controller().k;
        timerOf(form)->start();
        QTRY_COMPARE(form.controller().k, question + 1);
        timerOf(form)->stop();
    }
    heard.clear();
    clickAt(form, answerAt[1]);
    QCOMPARE(spoken().filter(QRegularExpression("^shown Label1")).size(), 1);
    QCOMPARE(modals.messageTexts().size(), 4u);
}

void Form1Test::theRelayPassesEveryEventOnToTheBridge()
{
    // Whatever handler the relay finds installed stands for the bridge: every event still
    // reaches it, once.
    ScreenReader reader;
    installAtSpiRelay();
    Form1 form;
    heard.clear();
    auto *label = form.findChild<QLabel *>(QStringLiteral("Label1"));
    label->setText(QStringLiteral("Новый вопрос"));
    QCOMPARE(spoken(), QStringList({QStringLiteral("name Label1: Новый вопрос")}));
}

QTEST_MAIN(Form1Test)
#include "form1_test.moc"
