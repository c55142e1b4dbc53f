# The build's Windows programs (its tests) run under Wine through CTest's
# emulator: in a Wine prefix of the build's own, made at the first use, with
# the folders of Qt's and MinGW's libraries on Wine's search path, so that
# nothing has to be copied beside each test.
# Debian installs the 64-bit loader outside the PATH; its "wine" also looks
# for the 32-bit one and says so at every start.
find_program(HH_WINE NAMES wine64 wine PATHS /usr/lib/wine REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Core)
get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(HH_QT_BIN_DIR "${qt_core_dll}" DIRECTORY)

include(${CMAKE_CURRENT_LIST_DIR}/mingw_runtime.cmake)
set(runtime_dirs)
foreach(dll IN LISTS HH_MINGW_RUNTIME_DLLS)
  get_filename_component(dir "${dll}" DIRECTORY)
  list(APPEND runtime_dirs "Z:${dir}")
endforeach()
list(REMOVE_DUPLICATES runtime_dirs)
list(JOIN runtime_dirs ";" runtime_path)

# Wine's own path syntax: drive Z: is the root of the Linux file system.
set(HH_WINE_PATH "Z:${HH_QT_BIN_DIR};${runtime_path}")
set(HH_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine-prefix")
# Qt's offscreen platform reads its fonts on Windows from one folder (not
# from Windows): the IPA faces that fontconfig gives it on Linux.
set(HH_TEST_FONT_DIR "${CMAKE_BINARY_DIR}/test-fonts")
include(${CMAKE_CURRENT_LIST_DIR}/ipa_fonts.cmake)
file(COPY ${HH_IPA_FONTS} DESTINATION ${HH_TEST_FONT_DIR})
configure_file(${CMAKE_CURRENT_LIST_DIR}/../tests/windows/wine_run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR sh ${CMAKE_BINARY_DIR}/wine-run.sh)
