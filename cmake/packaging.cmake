# SPDX-License-Identifier: MIT
# The Debian package, built by CPack from the install rules. `make package` (tools/package.sh)
# builds it in a build folder of its own with Debian's hardening flags, then runs
# `cpack -G DEB` there. Its run-time dependencies come from dpkg-shlibdeps (package dpkg-dev), which
# reads the libraries the installed program links.

# The package's version is the newest entry of its Debian changelog: the project's version and a
# Debian revision.
set(changelog ${PROJECT_SOURCE_DIR}/data/changelog.Debian)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
file(STRINGS ${changelog} newest_entry LIMIT_COUNT 1)
if(NOT newest_entry MATCHES "^cardlist \\(([^ ()-]+)-([^ ()-]+)\\) ")
    message(FATAL_ERROR "${changelog}: the first line is no entry 'cardlist (VERSION-REVISION) ...'")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "${changelog}: the newest entry is for ${CMAKE_MATCH_1}, the project is ${PROJECT_VERSION}")
endif()
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CMAKE_MATCH_2})

# Debian keeps a package's licence in /usr/share/doc/<package>/copyright and its changelog, with
# a Debian revision in the version, as changelog.Debian.gz; gzip -n for the same bytes every time.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
add_custom_command(OUTPUT changelog.Debian.gz
    COMMAND ${CARDLIST_GZIP} -9n -c ${changelog} > changelog.Debian.gz
    DEPENDS ${changelog}
    COMMENT "Compressing the Debian changelog")
add_custom_target(cardlist_changelog ALL DEPENDS changelog.Debian.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The one lintian remark that does not apply to a package outside Debian, with the reason.
install(FILES ${PROJECT_SOURCE_DIR}/data/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME cardlist)

# Stripping (CPACK_STRIP_FILES) keeps the compiler's version notes; Debian's strip removes them.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/cardlist\"
            COMMAND_ERROR_IS_FATAL ANY)
    endif()")

# The folders the install rules make get Debian's 0755 whatever the builder's umask (files get
# their modes from the rules); tools/package.sh sets umask 022 for the rest of the build as well.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_PACKAGE_NAME cardlist)
set(CPACK_PACKAGE_VENDOR "The Cardlist developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Scrolling list of entry cards")
# The control file keeps the description's lines as given here; package tools want them short.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Cardlist is a small desktop program that shows a scrolling list of entry"
    "cards. One card is always selected; the Up and Down keys move the"
    "selection, and a card opens with its expand button to show its fields.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Cardlist developers <maintainers@cardlist.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${CARDLIST_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's Wayland platform plugin: without it the program runs on X11, which Wayland desktops
# without XWayland do not offer.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS qt6-wayland)
# Qt's own words (the scroll bar's menu) in the user's language; without them Qt speaks English.
# The program's own translations are built into it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
# <name>_<version>-<release>_<architecture>.deb, the file name Debian's own tools would give it.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

include(CPack)
