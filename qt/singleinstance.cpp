// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "singleinstance.h"

#include "handoverdeadline.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QScreen>
#include <QSysInfo>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <qpa/qplatformnativeinterface.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

using std::chrono::milliseconds;

constexpr auto objectPath = "/ru/smekalon/smekalon";
constexpr auto interfaceName = "ru.smekalon.smekalon.Quiz";
// How often a waiting start looks again at the quiz that runs.
constexpr milliseconds tick{50};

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

// The launcher's startup id. Qt takes DESKTOP_STARTUP_ID out of the environment as the
// application is made, and keeps it until its first window shows.
QByteArray startupId()
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    if (QGuiApplication::platformName() == QLatin1String("xcb") && native)
        return QByteArray(
            static_cast<const char *>(native->nativeResourceForIntegration("startupid")));
    return qgetenv("DESKTOP_STARTUP_ID");
}

// What this start's launcher gave it to come to the front with. Qt's Wayland client leaves
// XDG_ACTIVATION_TOKEN where it is until a window of its own asks for the focus.
QString activationToken()
{
    const QString wayland = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
    return wayland.isEmpty() ? QString::fromUtf8(startupId()) : wayland;
}

// Tells the desktop that this start is over (the freedesktop startup notification's "remove"),
// which ends the busy cursor its launcher shows. Qt does so as the first window shows: a start
// that hands over shows none.
void endStartupSequence()
{
    const QByteArray id = startupId();
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    if (id.isEmpty() || !native || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto *connection =
        static_cast<xcb_connection_t *>(native->nativeResourceForIntegration("connection"));
    const auto root = static_cast<xcb_window_t>(reinterpret_cast<quintptr>(
        native->nativeResourceForScreen("rootwindow", QGuiApplication::primaryScreen())));
    if (!connection || !root)
        return;
    xcb_atom_t atoms[2] = {};
    const char *names[2] = {"_NET_STARTUP_INFO_BEGIN", "_NET_STARTUP_INFO"};
    for (int i = 0; i < 2; ++i) {
        const auto cookie = xcb_intern_atom(connection, 0, std::strlen(names[i]), names[i]);
        if (xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr)) {
            atoms[i] = reply->atom;
            std::free(reply);
        }
    }
    if (!atoms[0] || !atoms[1])
        return;
    // The id as a value of the message: a space, a quote or a backslash escaped.
    QByteArray message = "remove: ID=";
    for (const char c : id) {
        if (c == ' ' || c == '"' || c == '\\')
            message += '\\';
        message += c;
    }
    message += '\0';
    // In pieces of 20 bytes, the first of its own type, each to the root window's listeners.
    xcb_client_message_event_t event = {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 8;
    event.window = root;
    event.type = atoms[0];
    for (qsizetype at = 0; at < message.size(); at += 20) {
        std::memset(event.data.data8, 0, sizeof event.data.data8);
        std::memcpy(event.data.data8, message.constData() + at,
                    std::min<qsizetype>(20, message.size() - at));
        xcb_send_event(connection, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char *>(&event));
        event.type = atoms[1];
    }
    xcb_flush(connection);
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
        // Qt hands out every function as one type; through void (*)(), which stands for any.
        using SetTime = void (*)(QScreen *, quint32);
        using AnyFunction = void (*)();
        for (const char *what : {"setapptime", "setappusertime"})
            if (auto set = reinterpret_cast<SetTime>(reinterpret_cast<AnyFunction>(
                    native->nativeResourceFunctionForScreen(QByteArray(what)))))
                set(screen, time);
    } else if (platform.startsWith(QLatin1String("wayland")) && !token.isEmpty()) {
        // Qt's Wayland client activates with the token it finds here.
        qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
    }
}

// A directory of this user's alone: theirs, not a link, no one else let in.
bool ownFolder(const QByteArray &path)
{
    struct stat status = {};
    return lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == geteuid() && (status.st_mode & 0777) == 0700;
}

// A socket another user made is never spoken to, whatever it answers.
bool ownSocket(const QString &path)
{
    struct stat status = {};
    return lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISSOCK(status.st_mode) &&
           status.st_uid == geteuid();
}

} // namespace

SingleInstance::SingleInstance(Clock clock)
    : m_clock(std::move(clock))
{
    const QString platform = QGuiApplication::platformName();
    // Nothing to bring to the front where no one sees the window.
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    const QString display = displayName(platform);
    m_name = busName(platform, display);
    if (QDBusConnection::sessionBus().isConnected())
        m_handedOver = handOverOnBus(m_name);
    else if (const QString folder = privateFolder(); !folder.isEmpty())
        // The host in the name too: a temp folder can be shared between machines.
        m_handedOver = handOverByLock(
            folder + QStringLiteral("/smekalon-%1-%2")
                         .arg(QSysInfo::machineHostName().left(32), m_name.section('.', -1)));
    // Else no place of this user's own: every start opens its quiz, better than none.
    if (m_handedOver)
        endStartupSequence();
}

SingleInstance::~SingleInstance()
{
    if (m_lock >= 0)
        close(m_lock);
    if (m_onBus) {
        // Free at once, not when the process has gone: a start made as this quiz ends opens.
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterObject(QLatin1String(objectPath));
        bus.interface()->unregisterService(m_name + QStringLiteral(".Shown"));
        bus.interface()->unregisterService(m_name);
    }
}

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

QString SingleInstance::privateFolder()
{
    // The runtime folder is the machine's own; another user can make it neither for this one
    // nor in its place, but a wrong XDG_RUNTIME_DIR is not trusted either.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && ownFolder(runtime))
        return QFile::decodeName(runtime);
    // The shared temp folder: a folder there made by someone else, or open to them, is theirs.
    const QByteArray temp = QFile::encodeName(
        QDir::tempPath() + QStringLiteral("/smekalon-%1").arg(QString::number(geteuid())));
    mkdir(temp.constData(), 0700);
    return ownFolder(temp) ? QFile::decodeName(temp) : QString();
}

void SingleInstance::setWindow(QWidget *window)
{
    m_window = window;
    // Later starts wait for a quiz still starting; once it can answer, they no longer wait long.
    QTimer::singleShot(0, this, &SingleInstance::listen);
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

bool SingleInstance::handOverOnBus(const QString &name)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusConnectionInterface *busInterface = bus.interface();
    // The quiz that holds the name has shown its window once it holds this one too.
    const QString shownName = name + QStringLiteral(".Shown");
    HandOverDeadline deadline(m_clock());
    QDBusPendingCall activation = QDBusPendingCall::fromCompletedCall(QDBusMessage());
    bool asked = false;
    while (!deadline.passed(m_clock())) {
        const auto reply =
            busInterface->registerService(name, QDBusConnectionInterface::DontQueueService,
                                          QDBusConnectionInterface::DontAllowReplacement);
        if (!reply.isValid())
            break; // a bus that fails: a quiz of this start's own
        if (reply.value() == QDBusConnectionInterface::ServiceRegistered) {
            m_onBus = true;
            bus.registerObject(QLatin1String(objectPath), QLatin1String(interfaceName), this,
                               QDBusConnection::ExportScriptableSlots);
            return false;
        }
        if (busInterface->isServiceRegistered(shownName).value())
            deadline.shown(m_clock());
        if (!asked) {
            QDBusMessage call = QDBusMessage::createMethodCall(name, QLatin1String(objectPath),
                                                               QLatin1String(interfaceName),
                                                               QStringLiteral("Activate"));
            call << activationToken();
            activation = bus.asyncCall(
                call, int(HandOverDeadline::starting.count() + HandOverDeadline::answer.count()));
            asked = true;
        }
        if (!activation.isFinished()) {
            QEventLoop loop;
            QDBusPendingCallWatcher watcher(activation);
            connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
            QTimer::singleShot(std::min(tick, deadline.left(m_clock())), &loop, &QEventLoop::quit);
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
        if (activation.isFinished()) {
            if (activation.reply().type() == QDBusMessage::ReplyMessage)
                return true;
            // The holder was ending, or had not yet put its quiz on the bus: again shortly.
            asked = false;
            QThread::msleep(tick.count());
        }
    }
    // A holder that does not answer must not keep the pupil from the quiz. In the queue for the
    // name, this quiz takes the later starts once that holder has gone.
    m_onBus = true;
    busInterface->registerService(name, QDBusConnectionInterface::QueueService,
                                  QDBusConnectionInterface::DontAllowReplacement);
    bus.registerObject(QLatin1String(objectPath), QLatin1String(interfaceName), this,
                       QDBusConnection::ExportScriptableSlots);
    return false;
}

bool SingleInstance::handOverByLock(const QString &path)
{
    m_socketPath = path + QStringLiteral(".socket");
    // A socket's name that does not fit is no place for one.
    if (QFile::encodeName(m_socketPath).size() >= qsizetype(sizeof(sockaddr_un::sun_path)))
        return false;
    const int lock = open(QFile::encodeName(path + QStringLiteral(".lock")).constData(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    struct stat status = {};
    if (lock < 0 || fstat(lock, &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_uid != geteuid() || (status.st_mode & 077) != 0) {
        if (lock >= 0)
            close(lock);
        return false;
    }
    // The lock goes with the process that holds it: a crashed quiz's is free at once.
    HandOverDeadline deadline(m_clock());
    QLocalSocket socket;
    bool asked = false;
    while (!deadline.passed(m_clock())) {
        if (flock(lock, LOCK_EX | LOCK_NB) == 0) {
            m_lock = lock;
            unlink(QFile::encodeName(m_socketPath).constData()); // a crashed quiz's socket
            return false;
        }
        // The holder listens once its window shows; till then it is still starting.
        if (!asked && ownSocket(m_socketPath)) {
            socket.connectToServer(m_socketPath);
            if (socket.waitForConnected(int(std::min(tick, deadline.left(m_clock())).count()))) {
                deadline.shown(m_clock());
                socket.write(activationToken().toUtf8() + '\n');
                asked = true;
            } else {
                socket.abort(); // a crashed quiz's socket, not yet gone
            }
        }
        if (!asked) {
            QThread::msleep(tick.count());
            continue;
        }
        socket.waitForReadyRead(int(std::min(tick, deadline.left(m_clock())).count()));
        if (socket.canReadLine()) {
            close(lock);
            return true;
        }
        if (socket.state() == QLocalSocket::UnconnectedState) {
            // Gone without an answer: the quiz was ending, and its lock is free or soon will be.
            socket.abort();
            asked = false;
        }
    }
    close(lock);
    return false;
}

void SingleInstance::listen()
{
    if (m_onBus) {
        // No answer awaited: the window is up already.
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.asyncCall(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                     QStringLiteral("/org/freedesktop/DBus"),
                                                     QStringLiteral("org.freedesktop.DBus"),
                                                     QStringLiteral("RequestName"))
                      << m_name + QStringLiteral(".Shown") << 4U /* DBUS_NAME_FLAG_DO_NOT_QUEUE */);
        return;
    }
    if (m_lock < 0)
        return;
    m_server = new QLocalServer(this);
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
    m_server->listen(m_socketPath);
}
