# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows program as a zip: smekalon.exe, the licence and a short README in Russian.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSES/GPL-3.0-or-later.txt DESTINATION . RENAME LICENSE.txt)
configure_file(${PROJECT_SOURCE_DIR}/win32/README.ru.txt.in ${PROJECT_BINARY_DIR}/README.ru.txt
               @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/README.ru.txt DESTINATION .)
set(CPACK_GENERATOR ZIP)
# Stripped only here: the build itself keeps its symbols for debugging.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_NAME smekalon)
set(CPACK_PACKAGE_VENDOR "Смекалон developers")
set(CPACK_PACKAGE_FILE_NAME smekalon-${PROJECT_VERSION}-${WINDOWS_ARCH})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
# A release packs the program it has stripped and signed: cpack -D CPACK_SMEKALON_EXE=FILE.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/shipped-exe.cmake)
include(CPack)
