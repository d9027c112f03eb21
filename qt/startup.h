// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QT_STARTUP_H
#define QT_STARTUP_H

class QApplication;

// Everything the program sets up on its application before the quiz window is made: Qt's own
// texts in Russian for as long as the application lives, the relay screen readers need, the
// names and the icon the desktop shows.
void setUpApplication(QApplication &app);

#endif
