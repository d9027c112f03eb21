// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QT_QUIZFONT_H
#define QT_QUIZFONT_H

#include <QFont>

// The window's bold face at a size in points: the classic face where it is installed, else a
// free one with Cyrillic of similar proportions.
QFont quizFont(qreal points);

#endif
