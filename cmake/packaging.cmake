# SPDX-License-Identifier: MIT
# The Debian package, built by CPack from the install rules: `cd build && cpack -G DEB`.
# Its run-time dependencies come from dpkg-shlibdeps (package dpkg-dev), which reads the libraries
# the installed program links.

# Debian keeps a package's licence in /usr/share/doc/<package>/copyright.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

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
# <name>_<version>-<release>_<architecture>.deb, the file name Debian's own tools would give it.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)

include(CPack)
