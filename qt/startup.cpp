// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup.h"

#ifdef SMEKALON_ATSPI
#include "atspirelay.h"
#endif
#include "russiantranslator.h"

#include <QApplication>
#include <QIcon>

void setUpApplication(QApplication &app)
{
    // Owned by the application: Qt's texts stay Russian until the program ends.
    QApplication::installTranslator(new RussianTranslator(&app));
#ifdef SMEKALON_ATSPI
    installAtSpiRelay();
#endif
    // Window managers title an untitled box with this, such as the time-out message.
    QApplication::setApplicationName(QStringLiteral("Смекалон"));
    QApplication::setDesktopFileName(QStringLiteral("ru.smekalon.smekalon"));
    QIcon icon;
    for (int size : {32, 64, 128})
        icon.addFile(QStringLiteral(":/icon-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
}
