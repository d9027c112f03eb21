// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WIN32_RESOURCES_H
#define WIN32_RESOURCES_H

// Identifiers of the program's resources, shared by smekalon.rc and the code.
#define IDI_SMEKALON 1
#define IDB_BACKDROP 101

#endif
