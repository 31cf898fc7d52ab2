# Tests of a cross build only: its vireska-render, run under the emulator, draws every scene of
# tests/cross/render_scenes.txt exactly as the host's build of the same source does.
set(VIRESKA_HOST_RENDER "" CACHE FILEPATH "vireska-render built for the host, from this source")
if(NOT VIRESKA_HOST_RENDER)
    message(FATAL_ERROR "A cross build's tests compare its pictures with the host's: set "
        "VIRESKA_HOST_RENDER to the host's vireska-render (make test-arm64 does).")
endif()
add_test(NAME cross.render_matches_host
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/cross/render_matches_host.sh
        ${PROJECT_SOURCE_DIR}/tests/cross/render_scenes.txt ${VIRESKA_HOST_RENDER}
        $<TARGET_FILE:vireska-render> ${CMAKE_CROSSCOMPILING_EMULATOR})
set_tests_properties(cross.render_matches_host PROPERTIES TIMEOUT 600 LABELS cross)
