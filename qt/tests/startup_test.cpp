// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's own set-up, as main makes it, with nothing else installed by the test.

#include "form1.h"
#include "startup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QIcon>
#include <QInputDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpApplication(*qApp); }

    void qtsOwnTextsStayRussianWhileTheProgramRuns()
    {
        Form1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QStringList buttons;
        // Reads the prompt's buttons as it opens, then cancels it.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *prompt = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            if (!prompt)
                return;
            for (QAbstractButton *button : prompt->findChild<QDialogButtonBox *>()->buttons())
                buttons << button->text();
            prompt->reject();
        });
        poll.start(5);
        form.findChild<QPushButton *>(QStringLiteral("cmd1"))->click();
        QCOMPARE(buttons, QStringList({"OK", "Отмена"}));
    }

    void theDesktopKnowsTheProgram()
    {
        QCOMPARE(QApplication::applicationName(), QStringLiteral("Смекалон"));
        QCOMPARE(QApplication::desktopFileName(), QStringLiteral("ru.smekalon.smekalon"));
        QCOMPARE(QApplication::windowIcon().availableSizes().size(), 3);
    }

    void theIconKeepsItsShapeAtEachSize()
    {
        const QIcon icon = QApplication::windowIcon();
        for (const QSize &size : icon.availableSizes()) {
            const QImage image = icon.pixmap(size).toImage();
            QCOMPARE(image.size(), size);
            // A rounded square: its corners let the desktop through, its middle is drawn.
            const int last = size.width() - 1;
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(image.pixel(last, last)), 0);
            QCOMPARE(qAlpha(image.pixel(last / 2, last / 2)), 255);
        }
    }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
