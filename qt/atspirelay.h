// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QT_ATSPIRELAY_H
#define QT_ATSPIRELAY_H

// Qt 6.4's AT-SPI bridge reports a changed accessible name or description with a reference to
// the object where the new text belongs, and Orca cannot speak that: a new question's answer
// captions went unheard. Sends each such change once more, after the bridge, with the text
// itself, on the bridge's own bus connection. Later Qt releases send the text themselves;
// there this does nothing. Installed once, in the program's main().
void installAtSpiRelay();

#endif
