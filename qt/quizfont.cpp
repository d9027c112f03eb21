// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quizfont.h"

#include "formlayout.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

QFont quizFont(qreal points)
{
    // Only an installed family is named: a missing one costs a fontconfig search at start-up.
    // (families() rather than hasFamily(), which asks fontconfig to resolve aliases.)
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char *name : {formLayout::fontFamily, "Liberation Sans", "DejaVu Sans"}) {
            if (installed.contains(QLatin1String(name)))
                return QString::fromLatin1(name);
        }
        return QString();
    }();
    QFont font;
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}
