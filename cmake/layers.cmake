# The layers of the sources as targets of their own. Each layer sees only
# its own folder and those of the layers it links: its include path is a
# folder of links to them alone, so that an #include of anything above it
# fails to compile.
#
#     foundation    plain C++ over Qt's core and painting
#     platform      the one layer that bends Qt; links foundation
#     program       the judgement, the views and the window; links both
include_guard(GLOBAL)

# Makes target see the source folders named after it (and no others)
# through a folder of links in the build tree.
function(hh_layer_sees target)
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  file(MAKE_DIRECTORY ${root})
  foreach(folder IN LISTS ARGN)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${root}>)
endfunction()

# Warnings for the program's own code.
function(hh_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra)
  endif()
endfunction()
