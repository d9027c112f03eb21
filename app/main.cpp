// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form1.h"
#include "startup.h"
#include "windowsystemcheck.h"

#include <QApplication>

// Runs the quiz window. The check must come before QApplication, whose constructor ends the
// process when no platform plugin loads.
int main(int argc, char *argv[])
{
    WindowSystemCheck windowSystem(argc, argv);
    QApplication app(argc, argv);
    windowSystem.opened();
    setUpApplication(app);
    Form1 form;
    form.show();
    return app.exec();
}
