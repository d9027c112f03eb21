# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by CPack on the files it is about to pack: each with the time SOURCE_DATE_EPOCH. rpmbuild
# only brings newer times down to it (clamp_mtime_to_source_date_epoch), and install() keeps a
# source file's own time, which is its checkout's time.
execute_process(
    COMMAND find ${CPACK_TEMPORARY_INSTALL_DIRECTORY} -exec
            touch -h -d @${CPACK_SMEKALON_SOURCE_DATE_EPOCH} {} +
    COMMAND_ERROR_IS_FATAL ANY)
