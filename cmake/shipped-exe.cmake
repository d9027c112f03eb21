# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by CPack on the files it is about to zip: with CPACK_SMEKALON_EXE set, that program (as a
# release has stripped and signed it) in place of the one CPack stripped. Stripping a signed
# program would break its signature, so the signed one is packed as it is.
if(NOT CPACK_SMEKALON_EXE)
    return()
endif()
if(NOT EXISTS "${CPACK_SMEKALON_EXE}")
    message(FATAL_ERROR "No program ${CPACK_SMEKALON_EXE}")
endif()
file(COPY_FILE "${CPACK_SMEKALON_EXE}" "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/smekalon.exe"
     ONLY_IF_DIFFERENT)
file(CHMOD "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/smekalon.exe" PERMISSIONS
     OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
