# Installation, desktop integration, the .deb and the checks that need a real X server or the
# installed tree.
include(GNUInstallDirs)

set(VIRESKA_APP_ID cz.vireska.Vireska)
set(VIRESKA_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)

# The program icon, also shown by the windows themselves. The PNG is the SVG drawn at 32 x 32
# with 16 colours:
#   convert -background none -density 3072 cz.vireska.Vireska.svg -filter box -resize 32x32 \
#           -depth 8 +dither -colors 16 PNG8:cz.vireska.Vireska.png
qt_add_resources(vireska "icon"
    PREFIX "/icons"
    BASE ${VIRESKA_PACKAGING}/icons
    FILES ${VIRESKA_PACKAGING}/icons/${VIRESKA_APP_ID}.png)
target_sources(vireska PRIVATE ${PROJECT_SOURCE_DIR}/app/icon.cpp ${PROJECT_SOURCE_DIR}/app/icon.h)

install(TARGETS vireska vireska-render RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${VIRESKA_PACKAGING}/${VIRESKA_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VIRESKA_PACKAGING}/${VIRESKA_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${VIRESKA_PACKAGING}/icons/${VIRESKA_APP_ID}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
install(FILES ${VIRESKA_PACKAGING}/icons/${VIRESKA_APP_ID}.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# cpack -G DEB in build/ makes vireska_<version>_<arch>.deb.
set(CPACK_PACKAGE_NAME vireska)
set(CPACK_PACKAGE_VENDOR "Vireska developers")
set(CPACK_PACKAGE_CONTACT "Vireska developers <vireska@example.org>"
    CACHE STRING "Maintainer of the .deb")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "thin lens imaging for school optics")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Vireska shows on a schematic optical bench how a converging or a diverging"
    "thin lens forms the image of an object arrow, with the characteristic rays,"
    "the image and a panel that describes the image. The program is in Czech."
    ""
    "The package also holds vireska-render, which draws the same pictures"
    "without a display.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

if(BUILD_TESTING)
    # A missing tool must fail these tests, not skip them: scripts/install-deps.sh installs them.
    foreach(tool Xvfb xdotool xprop import appstreamcli desktop-file-validate)
        string(MAKE_C_IDENTIFIER "VIRESKA_${tool}" var)
        find_program(${var} ${tool})
        if(NOT ${var})
            message(WARNING "${tool} not found: its tests will fail; run make deps")
        endif()
    endforeach()

    add_test(NAME xvfb.real_x
        COMMAND bash ${PROJECT_SOURCE_DIR}/tests/xvfb/run_real_x.sh $<TARGET_FILE:vireska>)
    set_tests_properties(xvfb.real_x PROPERTIES TIMEOUT 60 LABELS xvfb
        ENVIRONMENT "VIRESKA_EMULATOR=${VIRESKA_EMULATOR}")

    add_test(NAME packaging.installed_tree
        COMMAND bash ${VIRESKA_PACKAGING}/check-installed-tree.sh ${CMAKE_COMMAND}
            ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/installed-tree ${VIRESKA_APP_ID})
    set_tests_properties(packaging.installed_tree PROPERTIES TIMEOUT 60 LABELS packaging
        ENVIRONMENT "VIRESKA_EMULATOR=${VIRESKA_EMULATOR}")
endif()
