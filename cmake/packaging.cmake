# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian and RPM packages: cpack -G DEB, cpack -G RPM.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME smekalon)
set(CPACK_PACKAGE_VENDOR "Смекалон developers")
set(CPACK_PACKAGE_CONTACT "Смекалон developers <developers@smekalon.invalid>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://smekalon.invalid/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "timed quiz on computer basics, in Russian")
# Lines under 80 characters, as both package formats want them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "A small desktop quiz in Russian for one participant at a time: ten fixed\n"
    "questions on storage media, units, kinds of software, buses, printers and\n"
    "pointing devices, asked in the same order every time, with four answer\n"
    "buttons each and twenty seconds per question shown by a progress bar.\n"
    "\n"
    "The participant may enter a name; an unanswered question times out and\n"
    "counts as wrong. At the end one message greets the participant by name,\n"
    "gives a verdict by the number of right answers and states it, and the\n"
    "program closes. It reads and writes no files. The buttons work with the\n"
    "mouse or the keyboard, and the window is exposed to screen readers.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSES/GPL-3.0-or-later.txt)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Stripped as Debian's own tools strip, build notes and compiler comments included; the
# lintian override only in the .deb; every file's time the epoch.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/strip.cmake
                            ${PROJECT_SOURCE_DIR}/dist/lintian-override.cmake
                            ${CMAKE_CURRENT_LIST_DIR}/staged-times.cmake)
set(CPACK_SMEKALON_LINTIAN_OVERRIDES ${PROJECT_SOURCE_DIR}/dist/lintian-overrides)
# The .deb's members with the same modes whatever the umask of the one who packs.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb-members.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time rather than linked: the window system plugin, the font, and Qt's own texts
# in Russian (the name prompt's Cancel, the name field's menu), without which a participant
# meets English words.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2, qt6-translations-l10n")
# Wayland desktops.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_RELEASE 1)
set(CPACK_RPM_PACKAGE_LICENSE "GPL-3.0-or-later")
set(CPACK_RPM_PACKAGE_GROUP "Amusements/Teaching")
set(CPACK_RPM_PACKAGE_URL ${CPACK_PACKAGE_HOMEPAGE_URL})
set(CPACK_RPM_PACKAGE_SUMMARY "Timed quiz on computer basics, in Russian")
set(CPACK_RPM_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
# The package's times from SOURCE_DATE_EPOCH (its build time, and no file newer), and no name
# of the machine that built it.
string(JOIN "\n" CPACK_RPM_SPEC_MORE_DEFINE
    "%define packager ${CPACK_PACKAGE_CONTACT}"
    "%define use_source_date_epoch_as_buildtime 1"
    "%define clamp_mtime_to_source_date_epoch 1"
    "%define _buildhost reproducible")
set(CPACK_RPM_DEFAULT_DIR_PERMISSIONS ${CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
set(CPACK_RPM_CHANGELOG_FILE ${PROJECT_SOURCE_DIR}/dist/rpm-changelog)
# The libraries come from the automatic requirements; the platform plugins, the font and Qt's
# Russian texts are loaded at run time, so they are named.
set(CPACK_RPM_PACKAGE_REQUIRES "qt6-qtbase-gui, font(liberationsans), qt6-qttranslations")
set(CPACK_RPM_PACKAGE_SUGGESTS "qt6-qtwayland")
# Directories of the system that other packages own.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    /usr/share/applications
    /usr/share/doc
    /usr/share/icons
    /usr/share/icons/hicolor
    /usr/share/icons/hicolor/scalable
    /usr/share/icons/hicolor/scalable/apps
    /usr/share/man
    /usr/share/man/man1
    /usr/share/man/ru
    /usr/share/man/ru/man1
    /usr/share/metainfo)
include(CPack)
