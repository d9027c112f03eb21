// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WIN32_COMAPARTMENT_H
#define WIN32_COMAPARTMENT_H

// COM on this thread, single-threaded as windows want it, for as long as this lives: the
// annotation service screen readers read is a COM object. Left again only if it was entered.
class ComApartment
{
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment &) = delete;
    ComApartment &operator=(const ComApartment &) = delete;

private:
    bool m_entered;
};

#endif
