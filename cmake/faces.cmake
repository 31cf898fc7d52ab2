# The faces the core rasterises travel inside the program: one generated source for each,
# defining vireska_face_<role>[] (cmake/embed.cmake). Used by the desktop build and the page's.
# UNHINTED: the faces carried without their hinting programs, which the core's rasteriser never
# runs (the same outlines, advances and kerning; the page is smaller by a fifth).
function(vireska_face_sources out_var root)
    cmake_parse_arguments(PARSE_ARGV 2 arg "UNHINTED" "" "")
    set(faces main ${root}/core/fonts/LiberationSans-Regular.ttf
              fallback ${root}/core/fonts/DejaVuSans-ArabicDecimal.ttf)
    set(sources)
    while(faces)
        list(POP_FRONT faces role file)
        if(arg_UNHINTED)
            get_filename_component(name ${file} NAME)
            set(unhinted ${CMAKE_CURRENT_BINARY_DIR}/unhinted-${name})
            add_custom_command(OUTPUT ${unhinted}
                COMMAND /usr/bin/python3 ${root}/scripts/unhint-face.py ${file} ${unhinted}
                DEPENDS ${file} ${root}/scripts/unhint-face.py VERBATIM)
            set(file ${unhinted})
        endif()
        set(out ${CMAKE_CURRENT_BINARY_DIR}/face_${role}.cpp)
        add_custom_command(OUTPUT ${out}
            COMMAND ${CMAKE_COMMAND} -DINPUT=${file} -DOUTPUT=${out} -DNAME=vireska_face_${role}
                    -P ${root}/cmake/embed.cmake
            DEPENDS ${file} ${root}/cmake/embed.cmake VERBATIM)
        list(APPEND sources ${out})
    endwhile()
    set(${out_var} ${sources} PARENT_SCOPE)
endfunction()
