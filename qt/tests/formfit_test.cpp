// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window on the screen it is run on (each run of this test has a screen of its own): its
// size within the work area, beside panels that come and go, resized by the participant,
// maximized, and its focus ring.

#include "contrast.h"
#include "form1.h"
#include "formlayout.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QProcess>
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

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QString describe(const QRect &r)
{
    return QString::asprintf("%dx%d%+d%+d", r.width(), r.height(), r.left(), r.top());
}

// What keeps the window from fitting its screen's work area, if anything: the whole window,
// frame and all, inside it (on Wayland, where a client does not know its place, no larger than
// it), at its natural size where that fits, else as large as fits, in the table's
// proportions.
QString misfit(const Form1 &form)
{
    const QRect work = form.screen()->availableGeometry();
    const QRect outer = form.frameGeometry();
    const QString where = QStringLiteral(": window %1, framed %2, work area %3")
                              .arg(describe(form.geometry()), describe(outer), describe(work));
    const bool inside = onWayland()
                            ? outer.width() <= work.width() && outer.height() <= work.height()
                            : work.contains(outer);
    if (!inside)
        return QStringLiteral("not inside the work area") + where;
    const QSize natural(formLayout::clientWidth, formLayout::clientHeight);
    const QSize frame = outer.size() - form.size();
    if (work.width() >= natural.width() + frame.width() &&
        work.height() >= natural.height() + frame.height())
        return form.size() == natural ? QString()
                                      : QStringLiteral("not at its natural size") + where;
    // Else as large as fits: one side of the window meets the work area's.
    if (outer.width() < work.width() - 1 && outer.height() < work.height() - 1)
        return QStringLiteral("smaller than fits") + where;
    const double scale = shownScale(form);
    if (scale >= 1)
        return QStringLiteral("the form not made smaller") + where;
    for (const formLayout::Control &c : formLayout::controls) {
        const QRect place = placeOf(form, c.name);
        if (!form.rect().contains(place) || std::abs(place.left() - c.left * scale) > 1 ||
            std::abs(place.height() - c.height * scale) > 1)
            return QStringLiteral("%1 out of proportion").arg(QLatin1String(c.name)) + where;
        if (c.points > 0 && std::abs(form.findChild<QWidget *>(c.name)->font().pointSizeF() -
                                     c.points * scale) >= 0.01 * c.points)
            return QStringLiteral("%1's font out of proportion").arg(QLatin1String(c.name)) + where;
    }
    // The longest question still fits the smaller label.
    auto *label = form.findChild<QLabel *>("Label1");
    if (label->heightForWidth(label->contentsRect().width()) > label->height())
        return QStringLiteral("the question does not fit its label") + where;
    return {};
}

// The work area as a desktop's window manager announces it on the root window, leaving out its
// panels.
void announceWorkArea(const QRect &work)
{
    const QString area = QStringLiteral("%1,%2,%3,%4")
                             .arg(work.left())
                             .arg(work.top())
                             .arg(work.width())
                             .arg(work.height());
    QCOMPARE(
        QProcess::execute(QStringLiteral("xprop"), {"-root", "-f", "_NET_SUPPORTED", "32a", "-set",
                                                    "_NET_SUPPORTED", "_NET_WORKAREA"}),
        0);
    QCOMPARE(QProcess::execute(QStringLiteral("xprop"), {"-root", "-f", "_NET_WORKAREA", "32c",
                                                         "-set", "_NET_WORKAREA", area}),
             0);
    QTRY_COMPARE(QGuiApplication::primaryScreen()->availableGeometry(), work);
}

} // namespace

class FormFitTest : public QObject
{
    Q_OBJECT

private slots:
    void theWholeWindowIsInsideTheWorkArea();
    void theWindowFollowsThePanels_data();
    void theWindowFollowsThePanels();
    void aResizeRightAfterShowingSticks();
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
    const QString problem = misfit(form);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    if (form.size() == QSize(formLayout::clientWidth, formLayout::clientHeight)) {
        // Where it fits, the window of always, to the pixel.
        QCOMPARE(placeOf(form, "ARButton2"), QRect(544, 304, 305, 57));
        QCOMPARE(form.findChild<QWidget *>("cmd1")->font().pointSizeF(), 9.75);
    }
}

void FormFitTest::theWindowFollowsThePanels_data()
{
    QTest::addColumn<QRect>("before");
    QTest::addColumn<QRect>("after");
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const auto less = [&](int top, int bottom) { return screen.adjusted(0, top, 0, -bottom); };
    QTest::newRow("a 40-row panel below") << less(0, 40) << less(0, 40);
    QTest::newRow("a panel that grows to 100 rows") << less(0, 40) << less(0, 100);
    QTest::newRow("a panel that appears above") << screen << less(40, 0);
    QTest::newRow("a panel that goes") << less(0, 100) << screen;
}

void FormFitTest::theWindowFollowsThePanels()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server whose work area the test announces: formfit_test_panels");
    QFETCH(QRect, before);
    QFETCH(QRect, after);
    announceWorkArea(before);
    if (QTest::currentTestFailed())
        return;
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY2(misfit(form).isEmpty(), qPrintable(misfit(form)));
    // While the quiz is open.
    announceWorkArea(after);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY2(misfit(form).isEmpty(), qPrintable(misfit(form)));
}

void FormFitTest::aResizeRightAfterShowingSticks()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The first resize the participant makes, whatever the window system has done till then.
    const QSize chosen = form.size() - QSize(120, 80);
    form.resize(chosen);
    QCOMPARE(form.size(), chosen);
    QCoreApplication::processEvents();
    QCOMPARE(form.size(), chosen);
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
    QTest::addColumn<bool>("maximized");
    for (bool maximized : {false, true})
        for (bool dark : {false, true})
            for (const char *name : focusable)
                QTest::addRow("%s, %s%s", name, dark ? "dark" : "light",
                              maximized ? ", maximized" : "")
                    << QString::fromLatin1(name) << dark << maximized;
}

void FormFitTest::theFocusRingCanBeSeen()
{
    QFETCH(QString, name);
    QFETCH(bool, dark);
    QFETCH(bool, maximized);
    const QPalette original = QApplication::palette();
    auto restore = qScopeGuard([&] { QApplication::setPalette(original); });
    if (dark)
        QApplication::setPalette(darkPalette());

    Form1 form;
    if (maximized) {
        form.showMaximized();
        const QSize work = form.screen()->availableGeometry().size();
        QTRY_VERIFY(std::abs(form.frameGeometry().width() - work.width()) <= 1 &&
                    std::abs(form.frameGeometry().height() - work.height()) <= 1);
    } else {
        form.show();
    }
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
