// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader on the desktop's accessibility bus receives when a text in the window
// changes. Run by on_a11y_bus.sh, which gives the test a display and buses of its own; the test
// listens there as a screen reader does, on a connection of its own.

#include "atspirelay.h"
#include "form1.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QDBusVariant>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <algorithm>

namespace {

const QString eventInterface = QStringLiteral("org.a11y.atspi.Event.Object");
// Qt's bridge names its own connection so; the program's texts must come from it.
const QString bridgeConnection = QStringLiteral("a11y");

QVariant valueOf(const QDBusMessage &change)
{
    return change.arguments().value(3).value<QDBusVariant>().variant();
}

bool carriesText(const QDBusMessage &change)
{
    return valueOf(change).metaType() == QMetaType::fromType<QString>();
}

// What Qt's bridge itself sends for a changed name: the text from Qt 6.5 on, a reference to
// an object before.
bool sentByTheBridgeAlone(const QDBusMessage &change)
{
    return QT_VERSION >= QT_VERSION_CHECK(6, 5, 0) || !carriesText(change);
}

} // namespace

class AtSpiBusTest : public QObject
{
    Q_OBJECT

public slots:
    void heard(const QDBusMessage &change) { m_heard.append(change); }

private slots:
    void initTestCase();
    void init() { m_heard.clear(); }
    void aChangedTextIsSentAsText_data();
    void aChangedTextIsSentAsText();

private:
    QList<QDBusMessage> changesOf(const QString &property) const;
    QString askBridge(const QString &service, const QString &path, const QString &property);

    QDBusConnection m_reader{QStringLiteral("reader")};
    QList<QDBusMessage> m_heard;
};

void AtSpiBusTest::initTestCase()
{
    const QDBusReply<QString> address =
        QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
            QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
    QVERIFY2(address.isValid(), "no accessibility bus: run this test by on_a11y_bus.sh");
    m_reader = QDBusConnection::connectToBus(address.value(), QStringLiteral("reader"));
    QVERIFY(m_reader.isConnected());
    QVERIFY(m_reader.connect(QString(), QString(), eventInterface, QStringLiteral("PropertyChange"),
                             this, SLOT(heard(QDBusMessage))));
    // As a screen reader does: applications send only the events someone has asked for.
    QDBusMessage listen = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
        QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
    listen << QStringLiteral("object:property-change") << QStringList() << QString();
    const QDBusMessage registered = m_reader.call(listen);
    QVERIFY2(registered.type() == QDBusMessage::ReplyMessage,
             qPrintable(registered.errorMessage()));

    installAtSpiRelay();
    QTRY_VERIFY(QAccessible::isActive());
    QTRY_VERIFY(QDBusConnection(bridgeConnection).isConnected());

    // The bridge learns of the listener on its own time: wait until it sends changes itself,
    // so that what follows sees everything a screen reader would.
    QLabel probe;
    probe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&probe));
    const auto bridgeSends = [this] {
        const QList<QDBusMessage> names = changesOf(QStringLiteral("accessible-name"));
        return std::any_of(names.begin(), names.end(), sentByTheBridgeAlone);
    };
    for (int attempt = 0; attempt < 50 && !bridgeSends(); ++attempt) {
        probe.setText(QString::number(attempt));
        QTest::qWait(100);
    }
    QVERIFY2(bridgeSends(), "the bridge sends no name changes");
}

void AtSpiBusTest::aChangedTextIsSentAsText_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("objects"); // how many objects take the text

    // A new question changes the focused answer's caption, and the label's text and the
    // answers' group's name both to the question.
    QTest::newRow("answer's caption")
        << "ARButton2"
        << "accessible-name" << QStringLiteral("Оперативная память") << 1;
    QTest::newRow("question") << "Label1"
                              << "accessible-name" << QStringLiteral("Что такое байт?") << 2;
    QTest::newRow("description") << "cmd1"
                                 << "accessible-description" << QStringLiteral("Первый вопрос")
                                 << 1;
}

void AtSpiBusTest::aChangedTextIsSentAsText()
{
    QFETCH(QString, control);
    QFETCH(QString, property);
    QFETCH(QString, text);
    QFETCH(int, objects);

    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *widget = form.findChild<QWidget *>(control);
    QVERIFY(widget);
    QTest::qWait(200);
    m_heard.clear();

    if (control == QStringLiteral("ARButton2"))
        form.setAnswerCaption(2, text.toStdString());
    else if (control == QStringLiteral("Label1"))
        form.showQuestionText(text.toStdString());
    else
        widget->setAccessibleDescription(text);

    // The changes that carry the text, by the object they were sent for.
    const auto withText = [&] {
        QMultiMap<QString, QDBusMessage> found;
        for (const QDBusMessage &change : changesOf(property))
            if (carriesText(change) && valueOf(change).toString() == text)
                found.insert(change.path(), change);
        return found;
    };
    QTRY_COMPARE(withText().uniqueKeys().size(), objects);
    QTest::qWait(300); // nothing more comes: each once, not twice
    QCOMPARE(withText().size(), objects);

    for (const QDBusMessage &change : withText()) {
        QCOMPARE(change.signature(), QStringLiteral("siiv(so)"));
        // Screen readers take no word from a sender they do not know as the application.
        QCOMPARE(change.service(), QDBusConnection(bridgeConnection).baseService());
        // Whatever the bridge itself sent for the change came before: the text is what stays.
        const QList<QDBusMessage> all = changesOf(property);
        const auto last = std::find_if(all.rbegin(), all.rend(), [&](const QDBusMessage &m) {
            return m.path() == change.path();
        });
        QCOMPARE(valueOf(*last).toString(), text);
        // The change was sent for the object that has the text now.
        QCOMPARE(askBridge(change.service(), change.path(),
                           property == QStringLiteral("accessible-name")
                               ? QStringLiteral("Name")
                               : QStringLiteral("Description")),
                 text);
    }
}

QList<QDBusMessage> AtSpiBusTest::changesOf(const QString &property) const
{
    QList<QDBusMessage> found;
    for (const QDBusMessage &change : m_heard)
        if (change.interface() == eventInterface && change.arguments().value(0) == property)
            found.append(change);
    return found;
}

QString AtSpiBusTest::askBridge(const QString &service, const QString &path,
                                const QString &property)
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        service, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.a11y.atspi.Accessible") << property;
    // Answered by this very process: wait with its event loop running.
    const QDBusPendingReply<QDBusVariant> reply = m_reader.asyncCall(get);
    if (!QTest::qWaitFor([&] { return reply.isFinished(); }, 5000))
        return QStringLiteral("no answer");
    return reply.isValid() ? reply.value().variant().toString() : reply.error().message();
}

QTEST_MAIN(AtSpiBusTest)
#include "atspibus_test.moc"
