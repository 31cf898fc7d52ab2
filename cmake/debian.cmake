# The .deb: its control fields and the Debian documents that go with the programs (copyright,
# changelog, manual pages). cmake --install puts the documents in place too.

# The project's own settings for the package, each in one place.
set(VIRESKA_MAINTAINER "Vireska developers <vireska@vireska.cz>"
    CACHE STRING "Maintainer of the .deb, also the contact in its copyright file")
set(VIRESKA_COPYRIGHT "2026 Vireska developers"
    CACHE STRING "The program's copyright line in the .deb's copyright file")
set(VIRESKA_LICENSE "all-rights-reserved"
    CACHE STRING "The program's licence as a Debian short name (GPL-3+, MIT, ...); its text is \
packaging/debian/license-NAME.txt or /usr/share/common-licenses/NAME")

set(debian_in ${VIRESKA_PACKAGING}/debian)
set(debian_out ${CMAKE_BINARY_DIR}/debian)

# copyright, machine-readable. A licence Debian ships is referred to, any other is quoted.
string(REGEX REPLACE "\\+$" "" common_license "${VIRESKA_LICENSE}")
if(EXISTS ${debian_in}/license-${VIRESKA_LICENSE}.txt)
    file(READ ${debian_in}/license-${VIRESKA_LICENSE}.txt VIRESKA_LICENSE_TEXT)
    string(REGEX REPLACE "\n+$" "" VIRESKA_LICENSE_TEXT "${VIRESKA_LICENSE_TEXT}")
elseif(common_license AND EXISTS /usr/share/common-licenses/${common_license})
    set(VIRESKA_LICENSE_TEXT
        " On Debian systems, the full text of this licence is in\n /usr/share/common-licenses/${common_license}.")
else()
    message(FATAL_ERROR "VIRESKA_LICENSE=${VIRESKA_LICENSE}: no text for it; put the text, each "
        "line indented by one space and blank lines as \" .\", in "
        "packaging/debian/license-${VIRESKA_LICENSE}.txt")
endif()
configure_file(${debian_in}/copyright.in ${debian_out}/copyright @ONLY)

# The changelog's newest entry must be this version: a new version needs a new entry.
file(STRINGS ${debian_in}/changelog.in changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^vireska \\(([^)]*)\\) " OR NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "packaging/debian/changelog.in: the first entry must be "
        "\"vireska (${PROJECT_VERSION}) ...\", the project's version")
endif()
configure_file(${debian_in}/changelog.in ${debian_out}/changelog @ONLY)
configure_file(${VIRESKA_PACKAGING}/man/vireska.1.in ${debian_out}/vireska.1 @ONLY)
configure_file(${VIRESKA_PACKAGING}/man/vireska-render.1.in ${debian_out}/vireska-render.1 @ONLY)

# Compressed as Debian wants them: best compression, no name or time stamp in the header.
set(gzipped)
foreach(doc changelog vireska.1 vireska-render.1)
    add_custom_command(OUTPUT ${debian_out}/${doc}.gz
        COMMAND gzip -9nkf ${debian_out}/${doc}
        DEPENDS ${debian_out}/${doc}
        VERBATIM)
    list(APPEND gzipped ${debian_out}/${doc}.gz)
endforeach()
add_custom_target(vireska-debian-docs ALL DEPENDS ${gzipped})

# This package is its own upstream (a native package), so its changelog is changelog.gz.
install(FILES ${debian_out}/copyright ${debian_out}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${debian_out}/vireska.1.gz ${debian_out}/vireska-render.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# cpack -G DEB in build/ makes vireska_<version>_<arch>.deb.
set(CPACK_PACKAGE_NAME vireska)
set(CPACK_PACKAGE_VENDOR "Vireska developers")
set(CPACK_PACKAGE_CONTACT "${VIRESKA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VIRESKA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "thin lens imaging for school optics")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Vireska shows on a schematic optical bench how a converging or a diverging"
    "thin lens forms the image of an object arrow, with the characteristic rays,"
    "the image and a panel that describes the image. Scroll bars set the size"
    "and the position of the object and the focal length, and the picture"
    "follows at once. It is meant for teaching optics at school, on a projector"
    "in class. The program is in Czech."
    ""
    "The package also holds vireska-render, which draws the same pictures"
    "without a display, as PNG files or as a list of drawing calls.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A cross build's package is for the processor it was built for, not the one building it.
if(CMAKE_CROSSCOMPILING AND CMAKE_LIBRARY_ARCHITECTURE)
    execute_process(COMMAND dpkg-architecture -qDEB_HOST_ARCH -t ${CMAKE_LIBRARY_ARCHITECTURE}
        OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE
        ERROR_QUIET)
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-translations-l10n) # Qt's own texts in Czech
include(CPack)
