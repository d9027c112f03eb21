// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form1.h"
#include "messageloop.h"
#include "quizstart.h"
#include "startfailure.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    // A second start brings the running quiz to the front instead.
    const QuizStart start(instance);
    Form1 *form = start.window();
    if (!form)
        return 0;
    if (!form->isCreated())
        return reportStartFailure(form->creationError());
    form->show(showCommand);
    return runMessageLoop(form->handle());
}
