# libFuzzer targets for the readers of what users and links hand the program (tests/fuzz/), built
# with Clang under AddressSanitizer and UndefinedBehaviorSanitizer: `make fuzz` builds and runs them.
option(VIRESKA_FUZZ "Build the fuzz targets (tests/fuzz/); needs Clang and its libFuzzer" OFF)
if(NOT VIRESKA_FUZZ)
    return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VIRESKA_FUZZ needs Clang: -DCMAKE_CXX_COMPILER=clang++")
endif()

set(fuzz_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
# The core is what is fuzzed: its branches guide the fuzzer.
target_compile_options(vireska_core PRIVATE -fsanitize=fuzzer-no-link ${fuzz_sanitizers})
target_link_options(vireska_core INTERFACE ${fuzz_sanitizers})

add_custom_target(fuzz)
foreach(name scenefile scenelink typed po)
    add_executable(fuzz-${name} tests/fuzz/${name}_fuzz.cpp)
    target_link_libraries(fuzz-${name} PRIVATE vireska_core)
    target_compile_options(fuzz-${name} PRIVATE -fsanitize=fuzzer ${fuzz_sanitizers})
    target_link_options(fuzz-${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(fuzz-${name} PROPERTIES AUTOMOC OFF)
    vireska_target(fuzz-${name})
    add_dependencies(fuzz fuzz-${name})
endforeach()
