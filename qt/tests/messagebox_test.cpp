// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The quiz's message as the participant sees it, on the screen the test runs on (CTest runs it
// on screens of several sizes and densities): whole, and inside the screen, for any name.

#include "form1.h"
#include "participantname.h"
#include "quizmessagebox.h"
#include "startup.h"
#include "verdict.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

namespace {

// A full name of 45 characters, as participants type one.
const QString patronymic = QStringLiteral("Константин Константинович Константинопольский");

QString longest(const QString &pattern)
{
    QString name;
    while (name.size() < nameMaxLength)
        name += pattern;
    return name.left(nameMaxLength);
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The last line of a label's text as it wraps in the label.
QString lastLine(const QLabel *label)
{
    QTextLayout lines(label->text(), label->font());
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    lines.setTextOption(wrapping);
    lines.beginLayout();
    int lastStart = 0;
    for (QTextLine line = lines.createLine(); line.isValid(); line = lines.createLine()) {
        line.setLineWidth(label->contentsRect().width());
        lastStart = line.textStart();
    }
    lines.endLayout();
    return label->text().mid(lastStart).trimmed();
}

} // namespace

class MessageBoxTest : public QObject
{
    Q_OBJECT

private slots:
    // The program's names, as the window manager shows them.
    void initTestCase() { setUpApplication(*qApp); }
    void theResultIsWhole_data();
    void theResultIsWhole();
    void theScoreIsNeverLeftAlone();
    void aShortMessageLeavesRoomForItsTitle_data();
    void aShortMessageLeavesRoomForItsTitle();
};

void MessageBoxTest::theResultIsWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("score");
    QTest::newRow("a full name") << patronymic << 10;
    QTest::newRow("100 characters in words") << longest(patronymic + ' ') << 7;
    QTest::newRow("100 characters in one word") << QString(nameMaxLength, QChar(0x0416)) << 0;
    QTest::newRow("one word of Latin letters") << longest(QStringLiteral("Wolfeschlegel")) << 9;
    QTest::newRow("no name") << QString() << 8;
}

void MessageBoxTest::theResultIsWhole()
{
    QFETCH(QString, name);
    QFETCH(int, score);
    const QString text =
        QString::fromStdString(resultMessage(name.toStdString(), static_cast<std::int16_t>(score)));

    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect screen = form.screen()->availableGeometry();
    qInfo("screen %s, %g device pixels per pixel", qPrintable(describe(screen)),
          form.devicePixelRatioF());

    QStringList faults;
    bool seen = false;
    QTimer::singleShot(0, &form, [&] {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(box);
        QVERIFY(QTest::qWaitForWindowExposed(box));
        seen = true;
        // Whatever draws the text, it is a label that a screen reader reads as the exact text.
        QLabel *shown = nullptr;
        for (QLabel *label : box->findChildren<QLabel *>())
            if (QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name) == text)
                shown = label;
        auto *buttons = box->findChild<QDialogButtonBox *>();
        QAbstractButton *ok = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
        if (!shown || !ok) {
            faults << QStringLiteral("no label with the text, or no OK");
        } else {
            const QRect inside = box->rect();
            const QRect label(shown->mapTo(box, QPoint()), shown->size());
            const QRect button(ok->mapTo(box, QPoint()), ok->size());
            if (!inside.contains(label))
                faults << QStringLiteral("label %1 beyond the box %2")
                              .arg(describe(label), describe(inside));
            if (!inside.contains(button))
                faults << QStringLiteral("OK %1 beyond the box %2")
                              .arg(describe(button), describe(inside));
            // All of its text fits the label it is in.
            if (shown->hasHeightForWidth() &&
                shown->heightForWidth(shown->width()) > shown->height())
                faults << QStringLiteral("the text is taller than its label");
            // Wrapped, the lines share the text: the score is not left on a line of its own.
            if (const QString last = lastLine(shown); last.size() < 10)
                faults << QStringLiteral("the last line is only \"%1\"").arg(last);
        }
        if (!screen.contains(box->frameGeometry()))
            faults << QStringLiteral("box %1 beyond the screen %2")
                          .arg(describe(box->frameGeometry()), describe(screen));
        box->reject();
    });
    form.showMessage(text.toStdString(), "Результат");
    QVERIFY(seen);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

// Whatever the name's length, a wrapped message keeps more than the score on its last line.
void MessageBoxTest::theScoreIsNeverLeftAlone()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QString words = longest(patronymic + ' ');
    for (int length = 1; length <= nameMaxLength; ++length) {
        const QString text =
            QString::fromStdString(resultMessage(words.left(length).toStdString(), 10));
        QuizMessageBox box(text, QStringLiteral("Результат"), &form);
        box.show();
        QLabel *shown = nullptr;
        for (QLabel *label : box.findChildren<QLabel *>())
            if (label->text() == text)
                shown = label;
        QVERIFY(shown);
        const QString last = lastLine(shown);
        QVERIFY2(last.size() >= 10, qPrintable(QStringLiteral("a name of %1 characters leaves "
                                                              "\"%2\" on the last line")
                                                   .arg(length)
                                                   .arg(last)));
    }
}

void MessageBoxTest::aShortMessageLeavesRoomForItsTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown"); // the title the window manager shows
    QTest::newRow("titled") << QStringLiteral("Результат") << QStringLiteral("Результат");
    // The time-out message has no title of its own: window managers show the program's name.
    QTest::newRow("untitled") << QString() << QStringLiteral("Смекалон");
}

// "Время закончилось" is shorter than its title bar needs: the window manager would show
// "См…н" beside its icon and its three buttons (some 24 pixels each).
void MessageBoxTest::aShortMessageLeavesRoomForItsTitle()
{
    QFETCH(QString, title);
    QFETCH(QString, shown);
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QuizMessageBox box(QStringLiteral("Время закончилось"), title, &form);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const int needed = box.fontMetrics().horizontalAdvance(shown) + 4 * 24;
    QVERIFY2(
        box.width() >= needed,
        qPrintable(QStringLiteral("%1 wide, the title needs %2").arg(box.width()).arg(needed)));
}

QTEST_MAIN(MessageBoxTest)
#include "messagebox_test.moc"
