# The program for Windows: its icon and version resource, and what a
# Windows installation holds. Qt's windeployqt is not built in a cross
# build, so the libraries and plugins that the program loads are named here:
# every import of every file shipped is checked by tests/windows.
#
#     havel-hakimi.exe          the program, with its icon
#     Qt6*.dll, MinGW's runtime  the libraries it loads
#     platforms/, styles/        Qt's plugins for Windows
#     fonts/                     the IPA faces, for a Windows without Japanese fonts
#     licenses/                  the licences and notices of all of these
#     README.txt

# The icon, drawn from the same picture as the Linux icon at the sizes that
# Explorer, the task bar and the Start menu ask for.
include(${CMAKE_CURRENT_LIST_DIR}/icons.cmake)
find_program(HH_ICOTOOL icotool)
set(icon ${CMAKE_BINARY_DIR}/havel-hakimi.ico)
hh_draw_icons(icon_pngs icon 16 20 24 32 40 48 64 256)
if(icon_pngs AND HH_ICOTOOL)
  # The largest stored as PNG, as Windows reads it since Vista.
  list(POP_BACK icon_pngs largest)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${HH_ICOTOOL} -c -o ${icon} ${icon_pngs} -r ${largest}
    DEPENDS ${icon_pngs} ${largest} VERBATIM)
  set(HH_RC_ICON "IDI_ICON1 ICON \"${icon}\"")
else()
  message(WARNING "rsvg-convert or icotool (Debian's librsvg2-bin, icoutils) missing: the program gets no icon of its own")
  set(HH_RC_ICON "")
endif()

# The icon and the version that Explorer shows in the file's properties.
# Windows' versions have four numbers.
set(version_numbers ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR})
foreach(part PATCH TWEAK)
  if(PROJECT_VERSION_${part} STREQUAL "")
    list(APPEND version_numbers 0)
  else()
    list(APPEND version_numbers ${PROJECT_VERSION_${part}})
  endif()
endforeach()
list(JOIN version_numbers "," HH_RC_VERSION)
list(JOIN version_numbers "." HH_WINDOWS_VERSION)
configure_file(${CMAKE_SOURCE_DIR}/data/windows/havel-hakimi.rc.in ${CMAKE_BINARY_DIR}/havel-hakimi.rc @ONLY)
target_sources(havel-hakimi PRIVATE ${CMAKE_BINARY_DIR}/havel-hakimi.rc)
if(HH_RC_ICON)
  set_source_files_properties(${CMAKE_BINARY_DIR}/havel-hakimi.rc PROPERTIES OBJECT_DEPENDS ${icon})
endif()

install(TARGETS havel-hakimi RUNTIME DESTINATION .)

# Qt's libraries and the plugins that Windows needs; Qt looks for plugins in
# the program's own folder.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets)
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets> DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(qt_prefix "${qt_core_dll}" DIRECTORY)
get_filename_component(qt_prefix "${qt_prefix}" DIRECTORY)
# Written there by scripts/windows_qt.sh: Qt's licence texts, Debian's
# copyright file with the notices of the bundled libraries, and the source
# package that this Qt was built from. Qt is not shipped without them.
if(NOT EXISTS ${qt_prefix}/licenses/LGPL-3.0-only.txt OR NOT EXISTS ${qt_prefix}/licenses/SOURCE)
  message(FATAL_ERROR "${qt_prefix}/licenses lacks Qt's licences: build Qt with scripts/windows_qt.sh")
endif()
install(DIRECTORY ${qt_prefix}/licenses/ DESTINATION licenses/Qt)

if(MINGW)
  include(${CMAKE_CURRENT_LIST_DIR}/mingw_runtime.cmake)
  install(FILES ${HH_MINGW_RUNTIME_DLLS} DESTINATION .)
  # GCC's runtime library exception and MinGW-w64's notices.
  foreach(package gcc-mingw-w64-base mingw-w64-common)
    if(NOT EXISTS /usr/share/doc/${package}/copyright)
      message(FATAL_ERROR "/usr/share/doc/${package}/copyright missing: the notices of MinGW's runtime")
    endif()
    install(FILES /usr/share/doc/${package}/copyright DESTINATION licenses/MinGW-w64 RENAME ${package}-copyright)
  endforeach()
endif()

# The IPA faces, which the window names after the Windows faces: where
# Windows has neither, the program loads them from here (see
# src/platform/shipped_fonts.h). Their licence travels with them.
include(${CMAKE_CURRENT_LIST_DIR}/ipa_fonts.cmake)
install(FILES ${HH_IPA_FONTS} DESTINATION fonts)
install(FILES /usr/share/doc/fonts-ipafont-gothic/copyright DESTINATION licenses/IPA-fonts)

install(FILES ${CMAKE_SOURCE_DIR}/data/windows/README.txt DESTINATION .)

# The zip and the installer: cmake --build <build> --target windows_packages
# writes them into HH_PACKAGE_DIR.
set(HH_PACKAGE_DIR ${CMAKE_BINARY_DIR} CACHE PATH "Where the Windows installer and zip are written")
set(HH_PACKAGE_NAME havel-hakimi-${PROJECT_VERSION})
set(HH_INSTALLER ${HH_PACKAGE_DIR}/${HH_PACKAGE_NAME}-setup.exe)
set(HH_ZIP ${HH_PACKAGE_DIR}/${HH_PACKAGE_NAME}-windows-x64.zip)
# The installed tree that both are made of.
set(HH_STAGE ${CMAKE_BINARY_DIR}/stage/${HH_PACKAGE_NAME})
find_program(HH_MAKENSIS makensis)
find_program(HH_MINGW_STRIP NAMES x86_64-w64-mingw32-strip strip)
if(HH_MAKENSIS AND HH_MINGW_STRIP)
  add_custom_target(windows_packages
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/stage
    COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${HH_STAGE}
    COMMAND ${CMAKE_COMMAND} -DTREE=${HH_STAGE} -DSTRIP=${HH_MINGW_STRIP} -P ${CMAKE_SOURCE_DIR}/cmake/strip_tree.cmake
    COMMAND ${CMAKE_COMMAND} -DSTAGE=${HH_STAGE} -DOUT=${CMAKE_BINARY_DIR}/uninstall-files.nsh
            -P ${CMAKE_SOURCE_DIR}/cmake/uninstall_list.cmake
    COMMAND ${HH_MAKENSIS} -V2 -INPUTCHARSET UTF8
            -DVERSION=${PROJECT_VERSION} -DVERSION4=${HH_WINDOWS_VERSION} -DSTAGE=${HH_STAGE} -DICON=${icon}
            -DUNINSTALL_FILES=${CMAKE_BINARY_DIR}/uninstall-files.nsh -DOUTFILE=${HH_INSTALLER}
            ${CMAKE_SOURCE_DIR}/data/windows/installer.nsi
    COMMAND ${CMAKE_COMMAND} -E rm -f ${HH_ZIP}
    COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/stage
            ${CMAKE_COMMAND} -E tar cf ${HH_ZIP} --format=zip ${HH_PACKAGE_NAME}
    DEPENDS havel-hakimi ${icon}
    COMMENT "The Windows installer ${HH_INSTALLER} and zip ${HH_ZIP}"
    VERBATIM)
else()
  message(WARNING "makensis (Debian's nsis) or strip missing: no Windows installer")
endif()
