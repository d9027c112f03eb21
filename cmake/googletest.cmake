# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later

# GoogleTest: the system's where it has one for the target; cross-built from Debian's sources
# (libgtest-dev puts them in /usr/src/googletest) when building for Windows on Linux.
include(GoogleTest)
if(CMAKE_CROSSCOMPILING)
    set(SMEKALON_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${SMEKALON_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    if(NOT TARGET GTest::gtest_main)
        add_library(GTest::gtest_main ALIAS gtest_main)
    endif()
else()
    find_package(GTest REQUIRED)
endif()

# Registers a GoogleTest program with CTest: each test on its own where the program runs
# natively; under an emulator, which starts slowly, the whole program as one test, or as the
# parts named with smekalon_add_gtest_part before, plus one part for the tests none of them takes.
function(smekalon_add_gtest target)
    if(NOT CMAKE_CROSSCOMPILING)
        gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
        return()
    endif()
    get_property(filters TARGET ${target} PROPERTY SMEKALON_GTEST_FILTERS)
    if(NOT filters)
        add_test(NAME ${target} COMMAND ${target})
        set_tests_properties(${target} PROPERTIES TIMEOUT 600)
        return()
    endif()
    list(REMOVE_DUPLICATES filters)
    list(JOIN filters ":" taken)
    smekalon_add_gtest_part(${target} rest FILTER "-${taken}")
endfunction()

# Under an emulator, the tests of a program that match FILTER (GoogleTest's --gtest_filter) as a
# test of their own, target.part, in a Wine prefix of their own, so that CTest can run parts side
# by side: each Wine prefix has its own server, desktop, focus and screen. ENVIRONMENT: more
# variables for this part. Natively smekalon_add_gtest has every test on its own already.
function(smekalon_add_gtest_part target part)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "FILTER" "ENVIRONMENT")
    if(NOT CMAKE_CROSSCOMPILING)
        return()
    endif()
    if(NOT arg_FILTER MATCHES "^-")
        set_property(TARGET ${target} APPEND PROPERTY SMEKALON_GTEST_FILTERS ${arg_FILTER})
    endif()
    add_test(NAME ${target}.${part} COMMAND ${target} --gtest_filter=${arg_FILTER})
    set_tests_properties(${target}.${part} PROPERTIES
        TIMEOUT 600
        ENVIRONMENT "SMEKALON_WINE_PREFIX=${CMAKE_BINARY_DIR}/wineprefixes/${target}.${part};${arg_ENVIRONMENT}")
endfunction()
