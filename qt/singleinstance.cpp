// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "singleinstance.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <unistd.h>

namespace {

constexpr auto objectPath = "/ru/smekalon/smekalon";
constexpr auto interfaceName = "ru.smekalon.smekalon.Quiz";
// How long a later start waits for the running quiz to answer.
constexpr int answerMilliseconds = 5000;

// The display this process draws on, as the platform names it.
QString displayName(const QString &platform)
{
    if (platform == QLatin1String("xcb")) {
        // ":1" and ":1.0" are one display.
        QString display = qEnvironmentVariable("DISPLAY");
        const qsizetype colon = display.lastIndexOf(QLatin1Char(':'));
        const qsizetype dot = display.indexOf(QLatin1Char('.'), colon);
        if (colon >= 0 && dot > colon)
            display.truncate(dot);
        return display;
    }
    if (platform.startsWith(QLatin1String("wayland"))) {
        const QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
        return display.isEmpty() ? QStringLiteral("wayland-0") : display;
    }
    return QString();
}

// What this start's launcher gave it to come to the front with.
QString activationToken()
{
    const QString wayland = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
    return wayland.isEmpty() ? qEnvironmentVariable("DESKTOP_STARTUP_ID") : wayland;
}

// Lets the window take the focus as a program just started would. X servers and window
// managers refuse focus asked for with a time older than the last change of focus, and the
// quiz's time is that of its last input; a launcher's token carries the time of the start
// ("..._TIME123"), else the server's time now stands for it.
void prepareActivation(const QString &token)
{
    const QString platform = QGuiApplication::platformName();
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    if (platform == QLatin1String("xcb") && native) {
        QScreen *screen = QGuiApplication::primaryScreen();
        bool ok = false;
        const qsizetype at = token.lastIndexOf(QLatin1String("_TIME"));
        quint32 time = at >= 0 ? token.mid(at + 5).toUInt(&ok) : 0;
        if (!ok)
            time = static_cast<quint32>(reinterpret_cast<quintptr>(
                native->nativeResourceForScreen(QByteArrayLiteral("gettimestamp"), screen)));
        using SetTime = void (*)(QScreen *, quint32);
        for (const char *what : {"setapptime", "setappusertime"})
            // Qt hands out every function under one type; each is cast back to its own.
            if (auto set = reinterpret_cast<SetTime>(reinterpret_cast<QFunctionPointer>(
                    native->nativeResourceFunctionForScreen(QByteArray(what)))))
                set(screen, time);
    } else if (platform.startsWith(QLatin1String("wayland")) && !token.isEmpty()) {
        // Qt's Wayland client activates with the token it finds here.
        qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
    }
}

} // namespace

SingleInstance::SingleInstance()
{
    const QString platform = QGuiApplication::platformName();
    // Nothing to bring to the front where no one sees the window.
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    const QString display = displayName(platform);
    if (QDBusConnection::sessionBus().isConnected()) {
        m_handedOver = !takeBusName(busName(platform, display));
        return;
    }
    // No bus: a lock in the user's own runtime folder, which no other user can write to.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    m_handedOver =
        !takeLockFile(folder + QStringLiteral("/smekalon-%1-%2")
                                   .arg(QString::number(getuid()), busName(platform, display)));
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::busName(const QString &platform, const QString &display)
{
    // A bus name's elements take letters, digits, '_' and '-', and begin with no digit: each
    // other character as '_' and its code.
    QString element = QStringLiteral("x_");
    for (const QChar c : platform + QLatin1Char(':') + display) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
            (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-'))
            element += c;
        else
            element += QStringLiteral("_%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    }
    return QStringLiteral("ru.smekalon.smekalon.") + element;
}

void SingleInstance::setWindow(QWidget *window)
{
    m_window = window;
}

void SingleInstance::Activate(const QString &token)
{
    // A start that came before the window was made: the window shows by itself.
    if (!m_window)
        return;
    prepareActivation(token);
    // The box open over the window, if one is: the result, the time-out or the prompt.
    QWidget *front =
        QApplication::activeModalWidget() ? QApplication::activeModalWidget() : m_window;
    if (m_window->isMinimized())
        m_window->showNormal();
    m_window->raise();
    front->raise();
    front->activateWindow();
    // Desktops that keep other programs from taking the focus refuse this: the quiz asks for
    // attention instead, with the urgency hint (a task-bar entry that flashes or the like).
    QTimer::singleShot(300, m_window, [front = QPointer<QWidget>(front), window = m_window] {
        if (front && !front->isActiveWindow())
            QApplication::alert(window);
    });
}

bool SingleInstance::takeBusName(const QString &name)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto reply =
            bus.interface()->registerService(name, QDBusConnectionInterface::DontQueueService,
                                             QDBusConnectionInterface::DontAllowReplacement);
        if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
            bus.registerObject(QLatin1String(objectPath), QLatin1String(interfaceName), this,
                               QDBusConnection::ExportScriptableSlots);
            return true;
        }
        QDBusMessage call = QDBusMessage::createMethodCall(name, QLatin1String(objectPath),
                                                           QLatin1String(interfaceName),
                                                           QStringLiteral("Activate"));
        call << activationToken();
        if (bus.call(call, QDBus::Block, answerMilliseconds).type() == QDBusMessage::ReplyMessage)
            return false;
        // The quiz that held the name was ending: the name is free again, or will be.
    }
    // A holder that does not answer must not keep the pupil from the quiz.
    return true;
}

bool SingleInstance::takeLockFile(const QString &path)
{
    const QString socketPath = path + QStringLiteral(".socket");
    m_lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    // Only a live process holds the lock: a crashed one's is taken over, however young.
    m_lock->setStaleLockTime(0);
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (m_lock->tryLock(0)) {
            QLocalServer::removeServer(socketPath); // a crashed quiz's socket
            m_server = new QLocalServer(this);
            m_server->setSocketOptions(QLocalServer::UserAccessOption);
            connect(m_server, &QLocalServer::newConnection, this, [this] {
                while (QLocalSocket *socket = m_server->nextPendingConnection()) {
                    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
                    // A line: the later start's token.
                    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                        if (!socket->canReadLine())
                            return;
                        Activate(QString::fromUtf8(socket->readLine()).trimmed());
                        socket->write("ok\n");
                        socket->flush();
                        socket->disconnectFromServer();
                    });
                }
            });
            m_server->listen(socketPath);
            return true;
        }
        QLocalSocket socket;
        socket.connectToServer(socketPath);
        if (socket.waitForConnected(answerMilliseconds)) {
            socket.write(activationToken().toUtf8() + '\n');
            if (socket.waitForBytesWritten(answerMilliseconds) &&
                socket.waitForReadyRead(answerMilliseconds))
                return false;
        }
        // The quiz holding the lock has not begun to listen yet, or is ending: again shortly.
        QThread::msleep(100);
    }
    return true;
}
