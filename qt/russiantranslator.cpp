// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "russiantranslator.h"

#include <QLibraryInfo>
#include <QLocale>

// Loads the catalogue at construction; isLoaded() stays false when none is found.
RussianTranslator::RussianTranslator(QObject *parent)
    : QTranslator(parent)
{
    // The search shortens the locale's name, so qtbase_ru.qm serves ru_RU.
    m_loaded = load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                    QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}
