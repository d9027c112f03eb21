// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "singleinstance.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>

using namespace std::chrono_literals;

// A later start beside a stand-in for the running quiz, its waits on the test's own clock: each
// look at it a tenth of a second on, however fast the machine. Without a session bus the
// stand-in is fakequiz.py; on one (run under dbus-run-session), a connection of the test's
// own that holds the quiz's names and never answers. Under X11, as the single instance is
// only for a display someone sees.
class SingleInstanceTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void waits_data();
    void waits();

private:
    QTemporaryDir m_runtime;
};

void SingleInstanceTest::initTestCase()
{
    QVERIFY(m_runtime.isValid());
    // Its own bus only, if any: never the desktop's.
    if (QDBusConnection::sessionBus().isConnected())
        QVERIFY(qEnvironmentVariableIsSet("SMEKALON_TEST_OWN_BUS"));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    QCOMPARE(SingleInstance::privateFolder(), m_runtime.path());
}

void SingleInstanceTest::waits_data()
{
    QTest::addColumn<QString>("holder"); // none, starting (locked, not listening), stopped
    QTest::addColumn<int>("from");       // the wait, on the test's clock, in ms: at least
    QTest::addColumn<int>("to");         // and less than

    // A quiz that has ended (or crashed, its socket left) keeps no one waiting.
    QTest::newRow("none") << "none" << 0 << 1000;
    // One still starting is waited for up to 20 s, a slow PC's double click one quiz.
    QTest::newRow("starting") << "starting" << 20000 << 21000;
    // One that listens and does not answer (stopped, or hung) for 3 s.
    QTest::newRow("stopped") << "stopped" << 3000 << 4000;
}

void SingleInstanceTest::waits()
{
    QFETCH(QString, holder);
    QFETCH(int, from);
    QFETCH(int, to);
    const std::chrono::steady_clock::time_point start{};
    int looks = 0;
    const auto clock = [&] { return start + 100ms * looks++; };
    const auto checkWait = [&] {
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(clock() - start);
        QVERIFY2(waited.count() >= from && waited.count() < to,
                 qPrintable(QStringLiteral("waited %1 ms").arg(waited.count())));
    };

    if (QDBusConnection::sessionBus().isConnected()) {
        // The holder: the quiz's name while it starts, the second once its window shows.
        QDBusConnection holding =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("holder"));
        const QString name =
            SingleInstance::busName(QStringLiteral("xcb"), qEnvironmentVariable("DISPLAY"));
        if (holder != QLatin1String("none"))
            QVERIFY(holding.interface()->registerService(name).value() ==
                    QDBusConnectionInterface::ServiceRegistered);
        if (holder == QLatin1String("stopped"))
            QVERIFY(holding.interface()->registerService(name + QStringLiteral(".Shown")).value() ==
                    QDBusConnectionInterface::ServiceRegistered);
        {
            SingleInstance instance(clock);
            QVERIFY(!instance.handedOver());
        }
        checkWait();
        QDBusConnection::disconnectFromBus(QStringLiteral("holder"));
        return;
    }

    const QString place = m_runtime.path() + QStringLiteral("/smekalon-%1-x_xcb_3a_3a%2")
                                                 .arg(QSysInfo::machineHostName().left(32),
                                                      qEnvironmentVariable("DISPLAY").mid(1));
    QProcess fake;
    if (holder == QLatin1String("none")) {
        // A crashed quiz's socket, no one listening.
        QProcess::execute(
            QStringLiteral(PYTHON_PROGRAM),
            {QStringLiteral("-c"), QStringLiteral("import socket; socket.socket(socket.AF_UNIX)"
                                                  ".bind('%1.socket')")
                                       .arg(place)});
    } else {
        QStringList arguments = {QStringLiteral(FAKEQUIZ), place + QStringLiteral(".lock"),
                                 place + QStringLiteral(".socket")};
        if (holder == QLatin1String("starting"))
            arguments << QStringLiteral("--listen-when") << m_runtime.filePath("never");
        fake.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        fake.start(QStringLiteral(PYTHON_PROGRAM), arguments);
        const QByteArray awaited = holder == QLatin1String("starting") ? "locked" : "listening";
        QVERIFY(fake.waitForStarted());
        // Only to bound a hang.
        QByteArray said;
        QTRY_VERIFY_WITH_TIMEOUT((said += fake.readAllStandardOutput()).contains(awaited) ||
                                     fake.state() != QProcess::Running,
                                 60000);
        QCOMPARE(fake.state(), QProcess::Running);
        if (holder == QLatin1String("stopped"))
            kill(pid_t(fake.processId()), SIGSTOP);
    }

    {
        SingleInstance instance(clock);
        QVERIFY(!instance.handedOver());
    }
    checkWait();

    if (fake.state() == QProcess::Running) {
        kill(pid_t(fake.processId()), SIGCONT);
        fake.kill();
        fake.waitForFinished();
    }
    QFile::remove(place + QStringLiteral(".socket"));
}

QTEST_MAIN(SingleInstanceTest)
#include "singleinstance_test.moc"
