// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup.h"

#ifdef SMEKALON_ATSPI
#include "atspirelay.h"
#endif
#include "bitmap.h"
#include "russiantranslator.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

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
        icon.addPixmap(QPixmap::fromImage(
            readBitmap(QStringLiteral(":/icon-%1.bmp").arg(size), QImage::Format_ARGB32)));
    QApplication::setWindowIcon(icon);
}
