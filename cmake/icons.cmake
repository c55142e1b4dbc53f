# The program's icon, drawn from data/havel-hakimi.svg at the sizes that a
# build asks for, by rsvg-convert (Debian's librsvg2-bin).
include_guard(GLOBAL)
find_program(HH_RSVG_CONVERT rsvg-convert)

# Sets out_var to the icon drawn at each size given, as folder/icon-<size>.png
# in the build folder; to nothing where rsvg-convert is missing.
function(hh_draw_icons out_var folder)
  set(pngs)
  if(HH_RSVG_CONVERT)
    set(svg ${PROJECT_SOURCE_DIR}/data/havel-hakimi.svg)
    foreach(size IN LISTS ARGN)
      set(png ${PROJECT_BINARY_DIR}/${folder}/icon-${size}.png)
      add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/${folder}
        COMMAND ${HH_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${svg}
        DEPENDS ${svg} VERBATIM)
      list(APPEND pngs ${png})
    endforeach()
  endif()
  set(${out_var} ${pngs} PARENT_SCOPE)
endfunction()
