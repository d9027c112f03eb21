// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form1.h"
#include "singleinstance.h"
#include "startup.h"
#include "windowsystemcheck.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    WindowSystemCheck windowSystem(argc, argv);
    QApplication app(argc, argv);
    windowSystem.opened();
    // A second start on the same display brings the running quiz to the front instead.
    SingleInstance instance;
    if (instance.handedOver())
        return 0;
    setUpApplication(app);
    Form1 form;
    instance.setWindow(&form);
    form.show();
    return app.exec();
}
