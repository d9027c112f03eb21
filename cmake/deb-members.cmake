# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by CPack on the packages it has made: the ar members of a .deb (debian-binary,
# control.tar.gz, data.tar.gz) carry the modes their files were written with, which follow the
# umask of the one who packs; dpkg-deb writes 100644 whatever it is. Each member's header is 60
# ASCII bytes: name 16, time 12, owner 6, group 6, mode 8, size 10, "`\n".
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.deb$")
        continue()
    endif()
    file(SIZE ${package} size)
    file(READ ${package} magic LIMIT 8)
    if(NOT magic STREQUAL "!<arch>\n")
        message(FATAL_ERROR "${package} is not an ar archive")
    endif()
    set(mode_file ${CPACK_TOPLEVEL_DIRECTORY}/deb-member-mode)
    file(WRITE ${mode_file} "100644  ")
    set(offset 8)
    while(offset LESS size)
        file(READ ${package} header OFFSET ${offset} LIMIT 60)
        string(SUBSTRING "${header}" 58 2 end)
        if(NOT end STREQUAL "`\n")
            message(FATAL_ERROR "${package}: no ar member header at ${offset}")
        endif()
        string(SUBSTRING "${header}" 48 10 member_size)
        string(STRIP "${member_size}" member_size)
        math(EXPR mode_at "${offset} + 40")
        execute_process(COMMAND dd of=${package} bs=1 seek=${mode_at} conv=notrunc status=none
            INPUT_FILE ${mode_file} COMMAND_ERROR_IS_FATAL ANY)
        # Members start at even offsets.
        math(EXPR offset "${offset} + 60 + ${member_size} + ${member_size} % 2")
    endwhile()
    file(REMOVE ${mode_file})
endforeach()
