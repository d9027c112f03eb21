// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifdef SMEKALON_ATSPI
#include "atspirelay.h"
#endif
#include "form1.h"
#include "russiantranslator.h"
#include "windowsystemcheck.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    WindowSystemCheck windowSystem(argc, argv);
    QApplication app(argc, argv);
    windowSystem.opened();
    RussianTranslator translator;
    QApplication::installTranslator(&translator);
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
    Form1 form;
    form.show();
    return app.exec();
}
