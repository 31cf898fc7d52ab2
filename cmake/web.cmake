# The page (web/): built with Debian's emscripten into web/vireska.html of the build directory,
# and tested in Debian's headless Chromium (through chromedriver), Firefox and WebKitGTK.
find_program(VIRESKA_EMCMAKE emcmake)
find_program(VIRESKA_CHROMIUM chromium)
find_program(VIRESKA_CHROMEDRIVER chromedriver)
find_program(VIRESKA_FIREFOX firefox-esr)
find_program(VIRESKA_WEBKITDRIVER WebKitWebDriver)
find_program(VIRESKA_XVFB_RUN xvfb-run)
file(GLOB VIRESKA_MINIBROWSER /usr/lib/*/webkit2gtk-4.1/MiniBrowser)
set(web_default OFF)
if(VIRESKA_EMCMAKE AND NOT CMAKE_CROSSCOMPILING)
    set(web_default ON)
endif()
option(VIRESKA_WEB "Build the page web/vireska.html with emscripten" ${web_default})
if(NOT VIRESKA_WEB)
    return()
endif()

set(VIRESKA_WEB_DIR ${CMAKE_BINARY_DIR}/web)
# Always looked at; the page's own build does only what changed.
add_custom_target(web ALL
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/build-web.sh ${CMAKE_CURRENT_SOURCE_DIR}
            ${VIRESKA_WEB_DIR} 2
    USES_TERMINAL)

# The page's script checked by TypeScript (strict, its types from JSDoc; tsconfig.json) and by
# ESLint (eslint.config.mjs), both from the root's node_modules (`npm ci`): without them each
# test fails, saying so.
if(BUILD_TESTING)
    set(npm_tool [[test -x "node_modules/.bin/$0" && exec "node_modules/.bin/$0" "$@" ||
echo "No node_modules/.bin/$0: install the page's tools with npm ci in $PWD (make deps)." >&2 &&
exit 1]])
    add_test(NAME web.tsc COMMAND /bin/sh -c "${npm_tool}" tsc -p tsconfig.json
             WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    add_test(NAME web.eslint COMMAND /bin/sh -c "${npm_tool}" eslint --max-warnings 0 .
             WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    set_tests_properties(web.tsc web.eslint PROPERTIES LABELS web TIMEOUT 300)
endif()

if(BUILD_TESTING AND VIRESKA_CHROMIUM AND VIRESKA_CHROMEDRIVER)
    file(GLOB browser_tests CONFIGURE_DEPENDS tests/browser/test_*.py)
    if(NOT VIRESKA_FIREFOX)
        list(FILTER browser_tests EXCLUDE REGEX "test_firefox")
    endif()
    if(NOT VIRESKA_WEBKITDRIVER OR NOT VIRESKA_XVFB_RUN OR NOT VIRESKA_MINIBROWSER)
        list(FILTER browser_tests EXCLUDE REGEX "test_webkit")
    endif()
    foreach(file ${browser_tests})
        get_filename_component(name ${file} NAME_WE)
        string(REPLACE "test_" "browser-" name ${name})
        # WebKitGTK has no headless mode: its browser runs on a private X server.
        set(runner)
        if(name STREQUAL "browser-webkit")
            set(runner ${VIRESKA_XVFB_RUN} -a -s "-screen 0 1600x1200x24")
        endif()
        add_test(NAME ${name} COMMAND ${runner} /usr/bin/python3 ${file})
        set_tests_properties(${name} PROPERTIES LABELS browser
            ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1;VIRESKA_PAGE=${VIRESKA_WEB_DIR}/vireska.html;VIRESKA_RENDER=$<TARGET_FILE:vireska-render>;VIRESKA_CHROMIUM=${VIRESKA_CHROMIUM};VIRESKA_CHROMEDRIVER=${VIRESKA_CHROMEDRIVER};VIRESKA_FIREFOX=${VIRESKA_FIREFOX};VIRESKA_WEBKITDRIVER=${VIRESKA_WEBKITDRIVER};VIRESKA_MINIBROWSER=${VIRESKA_MINIBROWSER}"
            # One browser at a time: each is heavy on a small machine.
            RESOURCE_LOCK chromium
            TIMEOUT 600)
    endforeach()
endif()
