// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quizstart.h"

#include "form1.h"
#include "singleinstance.h"
#include "startup.h"

#include <QApplication>

// Asks first whether a running quiz has taken over this start; if so, m_window stays null,
// otherwise setUpApplication() runs before Form1 is built.
QuizStart::QuizStart(QApplication &app)
    : m_instance(std::make_unique<SingleInstance>())
{
    if (m_instance->handedOver())
        return;
    setUpApplication(app);
    m_window = std::make_unique<Form1>();
    m_instance->setWindow(m_window.get());
}

QuizStart::~QuizStart() = default;
