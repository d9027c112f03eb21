// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "linebalance.h"

// Binary search that relies on heightAt not falling as the width shrinks. wide meets the target
// height throughout; an empty range returns widest.
int balancedWidth(int narrowest, int widest, const std::function<int(int)> &heightAt)
{
    const int height = heightAt(widest);
    int wide = widest;
    while (narrowest < wide) {
        const int middle = narrowest + (wide - narrowest) / 2;
        if (heightAt(middle) <= height)
            wide = middle;
        else
            narrowest = middle + 1;
    }
    return wide;
}
