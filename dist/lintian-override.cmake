# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by CPack on the files it is about to pack: the .deb alone carries lintian's override, as
# share/lintian/overrides/smekalon. lintian reads the background picture's raw pixels, built
# into the program, as text and finds a "misspelt" word in them (spelling-error-in-binary).
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()
# The path is the staging directory's own, not one under DESTDIR, which CPack leaves set.
unset(ENV{DESTDIR})
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
file(INSTALL ${CPACK_SMEKALON_LINTIAN_OVERRIDES}
     DESTINATION ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/lintian/overrides
     TYPE FILE RENAME smekalon PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
