# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The same source gives the same files, bit for bit, wherever and whenever it is built: every
# time written into a program or a package is SOURCE_DATE_EPOCH. The caller's value when it
# sets one; else the time of the last commit; outside a git checkout the date of the top entry
# of dist/changelog, which the source carries.
include_guard(GLOBAL)

# Seconds since 1970 of a date as a changelog writes it: "Tue, 22 Dec 2026 12:00:00 +0000".
function(smekalon_rfc2822_to_epoch text out)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    if(NOT text MATCHES "([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) ([-+])([0-9][0-9])([0-9][0-9])")
        message(FATAL_ERROR "Not a date: ${text}")
    endif()
    set(d ${CMAKE_MATCH_1})
    list(FIND months ${CMAKE_MATCH_2} m)
    math(EXPR m "${m} + 1")
    set(y ${CMAKE_MATCH_3})
    math(EXPR seconds "${CMAKE_MATCH_4} * 3600 + ${CMAKE_MATCH_5} * 60 + ${CMAKE_MATCH_6}")
    math(EXPR offset "${CMAKE_MATCH_8} * 3600 + ${CMAKE_MATCH_9} * 60")
    if(CMAKE_MATCH_7 STREQUAL "+")
        math(EXPR seconds "${seconds} - ${offset}")
    else()
        math(EXPR seconds "${seconds} + ${offset}")
    endif()
    # Days since 1970-01-01 of a date of the proleptic Gregorian calendar, years from March.
    if(m LESS_EQUAL 2)
        math(EXPR y "${y} - 1")
        math(EXPR m "${m} + 9")
    else()
        math(EXPR m "${m} - 3")
    endif()
    math(EXPR era "${y} / 400")
    math(EXPR yoe "${y} - ${era} * 400")
    math(EXPR doy "(153 * ${m} + 2) / 5 + ${d} - 1")
    math(EXPR doe "${yoe} * 365 + ${yoe} / 4 - ${yoe} / 100 + ${doy}")
    math(EXPR days "${era} * 146097 + ${doe} - 719468")
    math(EXPR epoch "${days} * 86400 + ${seconds}")
    set(${out} ${epoch} PARENT_SCOPE)
endfunction()

set(SMEKALON_SOURCE_DATE_EPOCH "")
if(DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    set(SMEKALON_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
    set(epoch_origin "the caller's SOURCE_DATE_EPOCH")
else()
    find_package(Git QUIET)
    if(GIT_EXECUTABLE)
        # Only a checkout of this project: a source tree unpacked inside another repository
        # takes the changelog's date, not that repository's.
        execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --show-toplevel
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE git_top OUTPUT_STRIP_TRAILING_WHITESPACE
            RESULT_VARIABLE git_status ERROR_QUIET)
        if(git_status EQUAL 0 AND EXISTS "${git_top}")
            file(REAL_PATH "${git_top}" git_top)
            file(REAL_PATH "${PROJECT_SOURCE_DIR}" real_source)
        endif()
        if(git_status EQUAL 0 AND git_top STREQUAL real_source)
            execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                OUTPUT_VARIABLE SMEKALON_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                ERROR_QUIET)
            set(epoch_origin "the last commit")
            # A new commit, a checkout or a pull configures again, for the new time: HEAD, the
            # branch it is on, and the packed refs where that branch may be kept.
            execute_process(COMMAND ${GIT_EXECUTABLE} symbolic-ref -q HEAD
                WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                OUTPUT_VARIABLE branch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
            foreach(ref HEAD ${branch} packed-refs)
                execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --git-path ${ref}
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
                get_filename_component(path "${path}" ABSOLUTE BASE_DIR ${PROJECT_SOURCE_DIR})
                if(EXISTS "${path}")
                    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
                endif()
            endforeach()
        endif()
    endif()
    if(NOT SMEKALON_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
        file(STRINGS ${PROJECT_SOURCE_DIR}/dist/changelog trailer REGEX "^ -- " LIMIT_COUNT 1
             ENCODING UTF-8)
        smekalon_rfc2822_to_epoch("${trailer}" SMEKALON_SOURCE_DATE_EPOCH)
        set(epoch_origin "the changelog's top entry")
    endif()
endif()
if(NOT SMEKALON_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is not a number of seconds: ${SMEKALON_SOURCE_DATE_EPOCH}")
endif()
message(STATUS "SOURCE_DATE_EPOCH ${SMEKALON_SOURCE_DATE_EPOCH}, from ${epoch_origin}")

# Configure time, build time and packaging time each get it: the tools CMake runs now, every
# custom command (rcc's resource times, the MSI's times and codes), every link (ld writes it as
# a Windows program's time stamp) and, by cmake/cpack-project.cmake, CPack (the packages' file
# times, and strip, which stamps a Windows program again). Not the environment of the caller's
# shell: `cmake --build` and `cpack` need nothing set. Custom commands also run in UTC: msitools
# read file times as local time.
set(ENV{SOURCE_DATE_EPOCH} ${SMEKALON_SOURCE_DATE_EPOCH})
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
    "\"${CMAKE_COMMAND}\" -E env SOURCE_DATE_EPOCH=${SMEKALON_SOURCE_DATE_EPOCH} TZ=UTC")
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${SMEKALON_SOURCE_DATE_EPOCH})
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_C_LINKER_LAUNCHER})
set(CPACK_SMEKALON_SOURCE_DATE_EPOCH ${SMEKALON_SOURCE_DATE_EPOCH})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack-project.cmake)
# Directories as packages want them, whatever the umask of the one who packs.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Paths of this machine kept out of the programs (debug info, __FILE__): the source directory
# is ".", the build directory "build", wherever either is. The build directory last: it may lie
# inside the source directory, and the last matching map wins.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                        -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
endif()
