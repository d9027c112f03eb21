// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form1.h"
#include "messageloop.h"
#include "singleinstance.h"
#include "startfailure.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    // A second start brings the running quiz to the front instead.
    const SingleInstance single;
    if (single.handedOver())
        return 0;
    Form1 form(instance);
    if (!form.isCreated())
        return reportStartFailure(form.creationError());
    form.show(showCommand);
    return runMessageLoop(form.handle());
}
