// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "comapartment.h"

#include <objbase.h>

// Pairs each successful CoInitializeEx, S_FALSE for an already entered thread included, with one
// CoUninitialize.
ComApartment::ComApartment()
    : m_entered(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
{}

ComApartment::~ComApartment()
{
    if (m_entered)
        CoUninitialize();
}
