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
# The scene files' type, which the desktop entry opens.
install(FILES ${VIRESKA_PACKAGING}/${VIRESKA_APP_ID}.mime.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${VIRESKA_APP_ID}.xml)
install(FILES ${VIRESKA_PACKAGING}/${VIRESKA_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${VIRESKA_PACKAGING}/icons/${VIRESKA_APP_ID}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
# The other sizes are committed as drawn by packaging/icons/render-png.sh, so that building
# needs no SVG renderer and every machine packs the same bytes.
set(VIRESKA_ICON_SIZES 16 22 24 48 64 128 256)
foreach(size ${VIRESKA_ICON_SIZES})
    install(FILES ${VIRESKA_PACKAGING}/icons/${VIRESKA_APP_ID}-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME ${VIRESKA_APP_ID}.png)
endforeach()
install(FILES ${VIRESKA_PACKAGING}/icons/${VIRESKA_APP_ID}.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

include(${CMAKE_CURRENT_LIST_DIR}/debian.cmake)

if(BUILD_TESTING)
    # A missing tool must fail these tests, not skip them: scripts/install-deps.sh installs them.
    foreach(tool Xvfb xdotool xprop import appstreamcli desktop-file-validate lintian)
        string(MAKE_C_IDENTIFIER "VIRESKA_${tool}" var)
        find_program(${var} ${tool})
        if(NOT ${var})
            message(WARNING "${tool} not found: its tests will fail; run make deps")
        endif()
    endforeach()

    add_test(NAME xvfb.real_x
        COMMAND bash ${PROJECT_SOURCE_DIR}/tests/xvfb/run_real_x.sh $<TARGET_FILE:vireska>)
    set_tests_properties(xvfb.real_x PROPERTIES TIMEOUT 300 LABELS xvfb
        ENVIRONMENT "VIRESKA_EMULATOR=${VIRESKA_EMULATOR}")

    add_test(NAME packaging.installed_tree
        COMMAND bash ${VIRESKA_PACKAGING}/check-installed-tree.sh ${CMAKE_COMMAND}
            ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/installed-tree ${VIRESKA_APP_ID}
            ${PROJECT_VERSION} ${PROJECT_SOURCE_DIR})
    set_tests_properties(packaging.installed_tree PROPERTIES TIMEOUT 60 LABELS packaging
        ENVIRONMENT "VIRESKA_EMULATOR=${VIRESKA_EMULATOR}")

    # Stricter than make package: a new warning (a program without a manual page, say) fails.
    add_test(NAME packaging.deb_lintian
        COMMAND bash ${VIRESKA_PACKAGING}/build-deb.sh ${CMAKE_BINARY_DIR} ${CMAKE_CPACK_COMMAND}
            error,warning)
    set_tests_properties(packaging.deb_lintian PROPERTIES TIMEOUT 600 LABELS packaging)
endif()
