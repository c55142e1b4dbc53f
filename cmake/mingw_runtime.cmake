# MinGW's runtime libraries, which every program that MinGW's g++ builds
# loads, found where the compiler itself finds them.
include_guard(GLOBAL)
set(HH_MINGW_RUNTIME_DLLS)
foreach(name libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "MinGW's ${name} not found (${CMAKE_CXX_COMPILER} -print-file-name)")
  endif()
  list(APPEND HH_MINGW_RUNTIME_DLLS "${path}")
endforeach()
