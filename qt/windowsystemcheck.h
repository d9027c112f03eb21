// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QT_WINDOWSYSTEMCHECK_H
#define QT_WINDOWSYSTEMCHECK_H

// Says in the program's own words, in Russian and English, that it cannot open its window, and
// ends it with status 1. Without it, a start with no display ends in Qt's advice to reinstall
// the program, and an abort that looks like a crash.
//
// Made before the application: with no display named at all it ends the program at once;
// otherwise it holds Qt's messages back until opened() is called, and turns Qt's fatal "no
// platform plugin could be initialized" into the program's own words: no display answered, or
// the platform plugin could not be found or loaded, each with Qt's own reason (for a plugin that
// was found, why it did not load, as Qt's library loader tells it).
class WindowSystemCheck
{
public:
    WindowSystemCheck(int argc, char **argv);
    ~WindowSystemCheck();
    WindowSystemCheck(const WindowSystemCheck &) = delete;
    WindowSystemCheck &operator=(const WindowSystemCheck &) = delete;

    // The application has its window system: Qt's messages held back go out as usual.
    void opened();

private:
    bool m_open = false;
};

#endif
