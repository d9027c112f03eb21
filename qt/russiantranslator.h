// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QT_RUSSIANTRANSLATOR_H
#define QT_RUSSIANTRANSLATOR_H

#include <QTranslator>

// Qt's own texts in Russian (the prompt's buttons, the name field's menu), whatever the
// system's language: everything else the participant reads is Russian too.
class RussianTranslator : public QTranslator
{
    Q_OBJECT

public:
    explicit RussianTranslator(QObject *parent = nullptr);

    bool isLoaded() const { return m_loaded; }

private:
    bool m_loaded = false;
};

#endif
