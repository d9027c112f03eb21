// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form1.h"
#include "quizstart.h"
#include "windowsystemcheck.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    WindowSystemCheck windowSystem(argc, argv);
    QApplication app(argc, argv);
    windowSystem.opened();
    // A second start on the same display brings the running quiz to the front instead.
    QuizStart start(app);
    if (!start.window())
        return 0;
    start.window()->show();
    return app.exec();
}
