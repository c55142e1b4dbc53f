# Strips the symbols from every program and library of an installed tree:
# Qt's and MinGW's libraries come with theirs, which the user does not need.
#
#     cmake -DTREE=<installed tree> -DSTRIP=<strip> -P strip_tree.cmake
file(GLOB_RECURSE binaries ${TREE}/*.exe ${TREE}/*.dll)
foreach(binary IN LISTS binaries)
  execute_process(COMMAND ${STRIP} --strip-unneeded ${binary} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "could not strip ${binary}")
  endif()
endforeach()
