// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef SINGLEINSTANCE_H
#define SINGLEINSTANCE_H

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;
class QWidget;

// One quiz for each user and display. Novices double-click a menu entry, and a desktop starts
// the program once per click: the second start hands over to the quiz that runs, which comes to
// the front, and ends. The place is a well-known name on the session bus, named after the
// display; where there is no bus, a lock file and a local socket in the user's runtime folder.
// Either goes with the process that holds it: a quiz that ended or crashed blocks no start.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // Made once the application has its window system.
    SingleInstance();
    ~SingleInstance() override;

    // True: another quiz runs on this display and has been asked to come to the front; this
    // one has nothing to do but end, with status 0.
    bool handedOver() const { return m_handedOver; }
    // The quiz's window, which later starts bring to the front.
    void setWindow(QWidget *window);

    // The bus name of this display's quiz: "ru.smekalon.smekalon.x_xcb_3a_3a1" for DISPLAY=:1.
    static QString busName(const QString &platform, const QString &display);

public slots:
    // Called by a later start, over the bus as ru.smekalon.smekalon.Quiz.Activate, with the
    // token its launcher gave it (DESKTOP_STARTUP_ID or XDG_ACTIVATION_TOKEN), which lets the
    // desktop hand the focus over as to a program just started.
    Q_SCRIPTABLE void Activate(const QString &token);

private:
    bool takeBusName(const QString &name);
    bool takeLockFile(const QString &path);

    bool m_handedOver = false;
    QWidget *m_window = nullptr;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};

#endif
