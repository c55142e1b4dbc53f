# Writes the notes of the page's relink kit into relink/ of the installation
# (see cmake/web.cmake): the command that linked the program, the Emscripten
# that compiled it and the line that configured Qt.
set(kit $ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/relink)

execute_process(COMMAND ${HH_NINJA} -C ${HH_BUILD} -t commands havel-hakimi
                OUTPUT_VARIABLE commands COMMAND_ERROR_IS_FATAL ANY)
string(STRIP "${commands}" commands)
string(REGEX REPLACE ".*\n" "" link "${commands}")
file(WRITE ${kit}/link-command.txt "${link}\n")

execute_process(COMMAND ${HH_COMPILER} --version OUTPUT_VARIABLE version COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "\n.*" "" version "${version}")
file(WRITE ${kit}/emscripten-version.txt "${version}\n")

file(STRINGS ${HH_QT_LOG} configure REGEX "/cmake' .*-DQT_HOST_PATH" LIMIT_COUNT 1)
if(NOT configure)
  message(FATAL_ERROR "Qt's configuration is not in ${HH_QT_LOG}: the relink kit would not say how Qt was built")
endif()
file(WRITE ${kit}/qt-configure.txt "${configure}\n")
