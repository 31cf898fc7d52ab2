# The translation files the program carries: po/CODE.po for each code in po/LINGUAS, built in
# as bytes, with a list the core reads them from (core/ui/language.cpp).
function(vireska_translation_sources out_var root)
    set(codes)
    if(EXISTS ${root}/po/LINGUAS)
        file(STRINGS ${root}/po/LINGUAS lines)
        foreach(line IN LISTS lines)
            string(REGEX REPLACE "#.*" "" line "${line}")
            string(REGEX MATCHALL "[A-Za-z_]+" words "${line}")
            list(APPEND codes ${words})
        endforeach()
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${root}/po/LINGUAS)
    set(sources)
    set(declarations "")
    set(rows "")
    foreach(code IN LISTS codes)
        set(out ${CMAKE_CURRENT_BINARY_DIR}/po_${code}.cpp)
        add_custom_command(OUTPUT ${out}
            COMMAND ${CMAKE_COMMAND} -DINPUT=${root}/po/${code}.po -DOUTPUT=${out}
                    -DNAME=vireska_po_${code} -P ${root}/cmake/embed.cmake
            DEPENDS ${root}/po/${code}.po ${root}/cmake/embed.cmake VERBATIM)
        list(APPEND sources ${out})
        string(APPEND declarations "extern const unsigned char vireska_po_${code}[];\n"
                                   "extern const std::size_t vireska_po_${code}_size;\n")
        string(APPEND rows "    {\"${code}\", vireska_po_${code}, &vireska_po_${code}_size},\n")
    endforeach()
    set(list ${CMAKE_CURRENT_BINARY_DIR}/po_list.cpp)
    file(CONFIGURE OUTPUT ${list} CONTENT "// Generated from po/LINGUAS; do not edit.
#include <cstddef>

struct VireskaTranslation {
    const char* code;
    const unsigned char* data;
    const std::size_t* size;
};
${declarations}extern const VireskaTranslation vireska_translations[];
const VireskaTranslation vireska_translations[] = {
${rows}    {nullptr, nullptr, nullptr},
};
")
    list(APPEND sources ${list})
    set(${out_var} ${sources} PARENT_SCOPE)
endfunction()
