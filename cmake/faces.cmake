# The faces the core rasterises travel inside the program: one generated source for each,
# defining vireska_face_<role>[] (cmake/embed.cmake). Used by the desktop build and the page's.
function(vireska_face_sources out_var root)
    set(faces main ${root}/core/fonts/LiberationSans-Regular.ttf
              fallback ${root}/core/fonts/DejaVuSans-ArabicDecimal.ttf)
    set(sources)
    while(faces)
        list(POP_FRONT faces role file)
        set(out ${CMAKE_CURRENT_BINARY_DIR}/face_${role}.cpp)
        add_custom_command(OUTPUT ${out}
            COMMAND ${CMAKE_COMMAND} -DINPUT=${file} -DOUTPUT=${out} -DNAME=vireska_face_${role}
                    -P ${root}/cmake/embed.cmake
            DEPENDS ${file} ${root}/cmake/embed.cmake VERBATIM)
        list(APPEND sources ${out})
    endwhile()
    set(${out_var} ${sources} PARENT_SCOPE)
endfunction()
