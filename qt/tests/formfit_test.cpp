// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window on the screen it is run on (each run of this test has a screen of its own): its
// size within the screen, maximized, and its focus ring.

#include "contrast.h"
#include "form1.h"
#include "formlayout.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>

#include <cmath>

namespace {

const char *const focusable[] = {"ARButton1", "ARButton2", "ARButton3",
                                 "ARButton4", "cmd1",      "cmd2"};

double contrast(QColor a, QColor b)
{
    return contrastRatio({a.red(), a.green(), a.blue()}, {b.red(), b.green(), b.blue()});
}

QRect placeOf(const Form1 &form, const char *name)
{
    const QWidget *control = form.findChild<QWidget *>(QLatin1String(name));
    return {control->mapTo(&form, QPoint()), control->size()};
}

QPalette darkPalette()
{
    QPalette pal;
    pal.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    pal.setColor(QPalette::WindowText, Qt::white);
    pal.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    pal.setColor(QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0));
    pal.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    pal.setColor(QPalette::Text, Qt::white);
    pal.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    return pal;
}

// The form's scale as the window shows it: every control is in proportion to the table.
double shownScale(const Form1 &form)
{
    return placeOf(form, "ProgressBar1").width() / double(formLayout::find("ProgressBar1")->width);
}

} // namespace

class FormFitTest : public QObject
{
    Q_OBJECT

private slots:
    void theWholeWindowIsInsideTheWorkArea();
    void maximizedTheFormFillsTheScreenInProportion();
    void theFocusRingCanBeSeen_data();
    void theFocusRingCanBeSeen();
};

void FormFitTest::theWholeWindowIsInsideTheWorkArea()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect work = form.screen()->availableGeometry();
    qInfo("work area %dx%d, window %dx%d, device pixel ratio %.2f", work.width(), work.height(),
          form.width(), form.height(), form.devicePixelRatioF());
    QVERIFY(work.contains(form.frameGeometry()));
    const QSize natural(formLayout::clientWidth, formLayout::clientHeight);
    const QSize frame = form.frameGeometry().size() - form.size();
    if (work.width() >= natural.width() + frame.width() &&
        work.height() >= natural.height() + frame.height()) {
        // Where it fits, the window of always, to the pixel.
        QCOMPARE(form.size(), natural);
        QCOMPARE(placeOf(form, "ARButton2"), QRect(544, 304, 305, 57));
        QCOMPARE(form.findChild<QWidget *>("cmd1")->font().pointSizeF(), 9.75);
        return;
    }
    // Else as large as fits: one side of the window meets the work area's.
    QVERIFY(form.width() + frame.width() >= work.width() - 1 ||
            form.height() + frame.height() >= work.height() - 1);
    const double scale = shownScale(form);
    QVERIFY(scale < 1);
    for (const formLayout::Control &c : formLayout::controls) {
        const QRect place = placeOf(form, c.name);
        QVERIFY2(form.rect().contains(place), c.name);
        QVERIFY2(std::abs(place.left() - c.left * scale) <= 1, c.name);
        QVERIFY2(std::abs(place.height() - c.height * scale) <= 1, c.name);
        if (c.points > 0)
            QVERIFY2(std::abs(form.findChild<QWidget *>(c.name)->font().pointSizeF() -
                              c.points * scale) < 0.01 * c.points,
                     c.name);
    }
    // The longest question still fits the smaller label.
    auto *label = form.findChild<QLabel *>("Label1");
    QVERIFY(label->heightForWidth(label->contentsRect().width()) <= label->height());
}

void FormFitTest::maximizedTheFormFillsTheScreenInProportion()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QSize normal = form.size();
    form.showMaximized();
    const QRect work = form.screen()->availableGeometry();
    QTRY_VERIFY(form.isMaximized());
    QTRY_VERIFY2(std::abs(form.frameGeometry().width() - work.width()) <= 1 &&
                     std::abs(form.frameGeometry().height() - work.height()) <= 1,
                 qPrintable(QStringLiteral("%1x%2")
                                .arg(form.frameGeometry().width())
                                .arg(form.frameGeometry().height())));
    const QSize client = form.size();
    const double scale = shownScale(form);
    // As large as the client area allows across or down, in the table's proportions.
    QVERIFY2(std::abs(std::min(client.width() / 863.0, client.height() / 588.0) - scale) < 0.01,
             qPrintable(QString::number(scale)));
    const QRect left = placeOf(form, "ARButton1");
    const QRect bar = placeOf(form, "ProgressBar1");
    QVERIFY(std::abs(left.height() - 57 * scale) <= 1);
    // Centred: the bar's margins to the form's sides are equal, the form's sides equally far
    // from the client area's.
    const double formWidth = 863 * scale;
    const double margin = (client.width() - formWidth) / 2;
    QVERIFY(std::abs(left.left() - margin) <= 1);
    QVERIFY(std::abs(bar.left() - margin - 24 * scale) <= 1);
    QVERIFY(std::abs(client.width() - bar.right() - 1 - margin - 30 * scale) <= 2);
    // The background colour around the form.
    const QImage shot = form.grab().toImage();
    const QColor background = form.palette().color(QPalette::Active, QPalette::Highlight);
    if (margin >= 2)
        QCOMPARE(shot.pixelColor(QPoint(0, client.height() / 2) * shot.devicePixelRatio()),
                 background);
    form.showNormal();
    QTRY_COMPARE(form.size(), normal);
    QCOMPARE(placeOf(form, "ARButton1").topLeft(), QPoint(0, 296) * shownScale(form));
}

void FormFitTest::theFocusRingCanBeSeen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("dark");
    for (bool dark : {false, true})
        for (const char *name : focusable)
            QTest::addRow("%s, %s", name, dark ? "dark" : "light")
                << QString::fromLatin1(name) << dark;
}

void FormFitTest::theFocusRingCanBeSeen()
{
    QFETCH(QString, name);
    QFETCH(bool, dark);
    const QPalette original = QApplication::palette();
    auto restore = qScopeGuard([&] { QApplication::setPalette(original); });
    if (dark)
        QApplication::setPalette(darkPalette());

    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // The focus is on the first answer as the window opens, before any key.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ARButton1"));
    auto *control = form.findChild<QPushButton *>(name);
    auto *other = form.findChild<QPushButton *>(name == "cmd2" ? "cmd1" : "cmd2");
    control->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(control->hasFocus());
    const QImage focused = control->grab().toImage();
    other->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(!control->hasFocus());
    const QImage unfocused = control->grab().toImage();
    QCOMPARE(focused.size(), unfocused.size());

    qsizetype seen = 0;
    for (int y = 0; y < focused.height(); ++y)
        for (int x = 0; x < focused.width(); ++x)
            seen += contrast(focused.pixelColor(x, y), unfocused.pixelColor(x, y)) >= 3.0;
    // A 2-pixel line around the control at 96 dpi, 4 (w + h); in the screen's pixels, w and h
    // are the scale's times as many and so is the line's thickness.
    const double scale = focused.width() / double(formLayout::find(qPrintable(name))->width);
    const double needed = 4.0 * (focused.width() + focused.height()) * scale;
    qInfo("%lld pixels at 3:1 or more, %.0f needed", static_cast<long long>(seen), needed);
    QVERIFY2(seen >= needed, qPrintable(QStringLiteral("%1 < %2").arg(seen).arg(needed)));
}

QTEST_MAIN(FormFitTest)
#include "formfit_test.moc"
