# The tests of a cross build, which run under CMAKE_CROSSCOMPILING_EMULATOR.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    message(FATAL_ERROR "A cross build's tests need CMAKE_CROSSCOMPILING_EMULATOR "
        "(cmake/aarch64-linux-gnu.cmake sets it).")
endif()
list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " VIRESKA_EMULATOR)

# The every-scene walks take a sample there.
target_compile_definitions(vireska-tests PRIVATE VIRESKA_EMULATED)
target_compile_definitions(vireska-core-tests PRIVATE VIRESKA_EMULATED)

# The tests start the program's binaries through scripts that run them under the emulator:
# without binfmt_misc the kernel cannot run the other processor's programs by itself.
foreach(target vireska vireska-render)
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/emulated/${target}
        CONTENT "#!/bin/sh\nexec ${VIRESKA_EMULATOR} \"$<TARGET_FILE:${target}>\" \"$@\"\n"
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
            WORLD_READ WORLD_EXECUTE)
endforeach()
set(VIRESKA_RENDER_RUN ${CMAKE_BINARY_DIR}/emulated/vireska-render)
set(VIRESKA_APP_RUN ${CMAKE_BINARY_DIR}/emulated/vireska)
# A library to preload goes to the emulated program, not to the emulator.
set(VIRESKA_PRELOAD QEMU_SET_ENV=LD_PRELOAD)

# The cross-built vireska-render draws every scene of tests/cross/render_scenes.txt exactly as
# the host's build of the same source does.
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
