// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quizstart.h"

#include "form1.h"

QuizStart::QuizStart(HINSTANCE instance)
{
    if (!m_single.handedOver())
        m_window = std::make_unique<Form1>(instance);
}

QuizStart::~QuizStart() = default;
