# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Read by CPack before each package (CPACK_PROJECT_CONFIG_FILE): the build's SOURCE_DATE_EPOCH
# for every time in the package and for strip, which stamps a Windows program; UTC, because a
# zip holds local times.
set(ENV{SOURCE_DATE_EPOCH} ${CPACK_SMEKALON_SOURCE_DATE_EPOCH})
set(ENV{TZ} UTC)
