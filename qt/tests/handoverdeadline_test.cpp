// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "handoverdeadline.h"

#include <QTest>

using namespace std::chrono_literals;

// The later start's wait, on the test's own clock.
class HandOverDeadlineTest : public QObject
{
    Q_OBJECT

private slots:
    void deadlines_data();
    void deadlines();
};

void HandOverDeadlineTest::deadlines_data()
{
    QTest::addColumn<int>("shownAt");  // ms after the start, -1: never
    QTest::addColumn<int>("lastWait"); // the last moment still waiting
    QTest::addColumn<int>("givesUp");  // the first moment it no longer waits

    // A quiz still starting is waited for up to 20 s, a slow PC's double click one quiz.
    QTest::newRow("still starting") << -1 << 19999 << 20000;
    // One that has shown its window and does not answer keeps the start out for 3 s only.
    QTest::newRow("shown at once") << 0 << 2999 << 3000;
    QTest::newRow("shown after a while") << 5000 << 7999 << 8000;
    // Shown just before the 20 s: it still has its 3 s to answer.
    QTest::newRow("shown late") << 19000 << 21999 << 22000;
}

void HandOverDeadlineTest::deadlines()
{
    QFETCH(int, shownAt);
    QFETCH(int, lastWait);
    QFETCH(int, givesUp);
    const HandOverDeadline::Clock::time_point start{};
    HandOverDeadline deadline(start);
    for (int at = 0; at <= givesUp; at += 250) {
        const auto now = start + std::chrono::milliseconds(at);
        if (shownAt >= 0 && at >= shownAt)
            deadline.shown(now); // seen again at every look: the first counts
        QVERIFY2(deadline.passed(now) == (at >= givesUp), qPrintable(QString::number(at)));
    }
    const auto last = start + std::chrono::milliseconds(lastWait);
    QVERIFY(!deadline.passed(last));
    QCOMPARE(deadline.left(last), 1ms);
    const auto end = start + std::chrono::milliseconds(givesUp);
    QVERIFY(deadline.passed(end));
    QCOMPARE(deadline.left(end + 5s), 0ms);
}

QTEST_APPLESS_MAIN(HandOverDeadlineTest)
#include "handoverdeadline_test.moc"
