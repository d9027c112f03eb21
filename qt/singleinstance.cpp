// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "singleinstance.h"

#include "startwait.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QScreen>
#include <QSocketNotifier>
#include <QSysInfo>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <qpa/qplatformnativeinterface.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

using std::chrono::milliseconds;

constexpr auto objectPath = "/ru/smekalon/smekalon";
constexpr auto interfaceName = "ru.smekalon.smekalon.Quiz";
// How often a waiting start looks again at the quiz that runs.
constexpr milliseconds tick{50};
// The longest token a later start hands over, with its line's end.
constexpr qsizetype tokenLimit = 4096;

// Milliseconds from began to now.
std::int64_t since(std::chrono::steady_clock::time_point began,
                   std::chrono::steady_clock::time_point now)
{
    return std::chrono::duration_cast<milliseconds>(now - began).count();
}

// The address of the socket at path, which fits (checked before).
sockaddr_un socketAddress(const QByteArray &path)
{
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    return address;
}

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
    // The sockets before their notifiers' descriptors close: each connection's, then the
    // listening one, whose name goes before the lock is freed.
    for (QSocketNotifier *notifier : findChildren<QSocketNotifier *>()) {
        const auto socket = int(notifier->socket());
        delete notifier;
        close(socket);
    }
    if (m_server >= 0)
        unlink(QFile::encodeName(m_socketPath).constData());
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
    const auto began = m_clock();
    StartWait wait;
    std::int64_t elapsed = 0;
    QDBusPendingCall activation = QDBusPendingCall::fromCompletedCall(QDBusMessage());
    bool asked = false;
    for (;;) {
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
        const bool shown = busInterface->isServiceRegistered(shownName).value();
        if (!asked) {
            QDBusMessage call = QDBusMessage::createMethodCall(name, QLatin1String(objectPath),
                                                               QLatin1String(interfaceName),
                                                               QStringLiteral("Activate"));
            call << activationToken();
            activation = bus.asyncCall(
                call, int(StartWait::startingMilliseconds + StartWait::answerMilliseconds));
            asked = true;
        }
        if (!activation.isFinished()) {
            QEventLoop loop;
            QDBusPendingCallWatcher watcher(activation);
            connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
            QTimer::singleShot(std::min(tick, milliseconds(wait.answerBudget(elapsed))), &loop,
                               &QEventLoop::quit);
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
        bool answered = false;
        if (activation.isFinished()) {
            answered = activation.reply().type() == QDBusMessage::ReplyMessage;
            // Else the holder was ending, or had not yet put its quiz on the bus: again shortly.
            if (!answered) {
                asked = false;
                QThread::msleep(tick.count());
            }
        }
        StartWait::Seen seen = StartWait::Seen::Starting;
        if (answered)
            seen = StartWait::Seen::Answering;
        else if (shown)
            seen = StartWait::Seen::Silent;
        elapsed = since(began, m_clock());
        const StartWait::Step step = wait.next(seen, elapsed);
        if (step == StartWait::Step::HandOver)
            return true;
        if (step == StartWait::Step::Open)
            break;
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
    const QByteArray socketPath = QFile::encodeName(m_socketPath);
    // A socket's name that does not fit is no place for one.
    if (socketPath.size() >= qsizetype(sizeof(sockaddr_un::sun_path)))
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
    const sockaddr_un address = socketAddress(socketPath);
    const auto began = m_clock();
    StartWait wait;
    std::int64_t elapsed = 0;
    int socket = -1; // to the holder, once it listens and has been asked
    QByteArray answer;
    for (;;) {
        StartWait::Seen seen = StartWait::Seen::Starting;
        // The lock goes with the process that holds it: a crashed quiz's is free at once.
        if (flock(lock, LOCK_EX | LOCK_NB) == 0) {
            seen = StartWait::Seen::Ended;
        } else {
            // The holder listens once its window shows; till then it is still starting.
            if (socket < 0 && ownSocket(m_socketPath)) {
                socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
                if (socket >= 0 && ::connect(socket, reinterpret_cast<const sockaddr *>(&address),
                                             sizeof address) == 0) {
                    const QByteArray line = activationToken().toUtf8() + '\n';
                    // A few bytes into an empty buffer: sent whole, even to a stopped quiz.
                    if (send(socket, line.constData(), std::size_t(line.size()), MSG_NOSIGNAL) !=
                        line.size()) {
                        close(socket);
                        socket = -1;
                    }
                } else if (socket >= 0) {
                    // A crashed quiz's socket, not yet gone; or one so stopped that its queue
                    // is full, seen as silent below until the deadline.
                    const bool full = errno == EAGAIN;
                    close(socket);
                    socket = -1;
                    if (full)
                        seen = StartWait::Seen::Silent;
                }
            }
            if (socket >= 0) {
                seen = StartWait::Seen::Silent;
                pollfd look = {socket, POLLIN, 0};
                if (poll(&look, 1,
                         int(std::min(tick, milliseconds(wait.answerBudget(elapsed))).count())) >
                    0) {
                    char buffer[64];
                    const ssize_t got = recv(socket, buffer, sizeof buffer, 0);
                    if (got > 0)
                        answer.append(buffer, got);
                    if (answer.contains('\n')) {
                        seen = StartWait::Seen::Answering;
                    } else if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) {
                        // Gone without an answer: the quiz was ending, and its lock is free or
                        // soon will be.
                        close(socket);
                        socket = -1;
                        answer.clear();
                        seen = StartWait::Seen::Starting;
                    }
                }
            } else {
                QThread::msleep(tick.count());
            }
        }
        elapsed = since(began, m_clock());
        const StartWait::Step step = wait.next(seen, elapsed);
        if (step == StartWait::Step::LookAgain)
            continue;
        if (socket >= 0)
            close(socket);
        if (step == StartWait::Step::HandOver) {
            close(lock);
            return true;
        }
        if (seen == StartWait::Seen::Ended) {
            m_lock = lock;
            unlink(socketPath.constData()); // a crashed quiz's socket
        } else {
            close(lock);
        }
        return false;
    }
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
    const QByteArray path = QFile::encodeName(m_socketPath);
    const sockaddr_un address = socketAddress(path);
    m_server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_server < 0)
        return;
    if (bind(m_server, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(m_server, 8) != 0) {
        close(m_server);
        m_server = -1;
        return;
    }
    // A child, closed with the others by the destructor.
    auto *notifier = new QSocketNotifier(qintptr(m_server), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &SingleInstance::accept);
}

void SingleInstance::accept()
{
    for (;;) {
        const int connection = accept4(m_server, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection < 0)
            return;
        // A line: the later start's token; "ok" back once the window has been brought forward.
        auto *notifier = new QSocketNotifier(qintptr(connection), QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this,
                [this, notifier, connection, line = QByteArray()]() mutable {
                    char buffer[256];
                    const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
                    if (got < 0 && (errno == EAGAIN || errno == EINTR))
                        return;
                    if (got > 0)
                        line.append(buffer, got);
                    const qsizetype end = line.indexOf('\n');
                    if (got > 0 && end < 0 && line.size() < tokenLimit)
                        return;
                    if (end >= 0) {
                        Activate(QString::fromUtf8(line.left(end)).trimmed());
                        send(connection, "ok\n", 3, MSG_NOSIGNAL);
                    }
                    // Answered, gone, or more than a token: done with it, and no longer among
                    // the sockets the destructor closes.
                    notifier->setEnabled(false);
                    notifier->setParent(nullptr);
                    notifier->deleteLater();
                    close(connection);
                });
    }
}
