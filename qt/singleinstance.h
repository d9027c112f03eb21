// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QT_SINGLEINSTANCE_H
#define QT_SINGLEINSTANCE_H

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>

class QWidget;

// One quiz for each user and display. Novices double-click a menu entry, and a desktop starts
// the program once per click: the second start hands over to the quiz that runs, which comes to
// the front, and ends. The place is a well-known name on the session bus, named after the
// display; where there is no bus, a lock and a local socket in a folder of the user's own on
// this machine, checked before it is trusted. Either goes with the process that holds it: a quiz
// that ended or crashed blocks no start. A quiz that does not answer keeps no one out (the
// engine's StartWait decides how long a start waits), and where no place of the user's own
// exists every start opens its quiz.
//
// Cheap for the quiz that starts first: one round trip to the bus, or a lock taken; the rest
// is done once its window shows.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // Made once the application has its window system; the clock its waits are measured by.
    explicit SingleInstance(Clock clock = &std::chrono::steady_clock::now);
    ~SingleInstance() override;

    // True: another quiz runs on this display and has been asked to come to the front; this
    // one has nothing to do but end, with status 0. Its launcher's startup sequence has been
    // ended.
    bool handedOver() const { return m_handedOver; }
    // The quiz's window, which later starts bring to the front. Before it is shown.
    void setWindow(QWidget *window);

    // The bus name of this display's quiz: "ru.smekalon.smekalon.x_xcb_3a_3a1" for DISPLAY=:1.
    static QString busName(const QString &platform, const QString &display);
    // A folder for the lock: XDG_RUNTIME_DIR, else one of the user's own in the temp folder,
    // made if missing; empty where neither is this user's alone (owned by them, not a symbolic
    // link, mode 0700).
    static QString privateFolder();

public slots:
    // Called by a later start, over the bus as ru.smekalon.smekalon.Quiz.Activate, with the
    // token its launcher gave it (DESKTOP_STARTUP_ID or XDG_ACTIVATION_TOKEN), which lets the
    // desktop hand the focus over as to a program just started.
    Q_SCRIPTABLE void Activate(const QString &token);

private:
    bool handOverOnBus(const QString &name);
    bool handOverByLock(const QString &path);
    void listen();
    void accept();

    Clock m_clock;
    bool m_handedOver = false;
    bool m_onBus = false;
    QString m_name;
    QString m_socketPath;
    int m_lock = -1;
    QWidget *m_window = nullptr;
    // The listening socket where there is no bus, a plain one: Qt's local sockets bring in all
    // of Qt Network, bound at every start.
    int m_server = -1;
};

#endif
