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
# through a folder of links in the build tree. Where links cannot be made
# (Windows without the right to make them), it sees all of src/, unchecked.
function(hh_layer_sees target)
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  file(MAKE_DIRECTORY ${root})
  foreach(folder IN LISTS ARGN)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} RESULT failed SYMBOLIC)
    if(failed)
      message(WARNING "No links in the build folder (${failed}): the layers' includes go unchecked")
      set(root ${PROJECT_SOURCE_DIR}/src)
      break()
    endif()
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
