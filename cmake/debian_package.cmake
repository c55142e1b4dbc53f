# The installation on Linux and the Debian package made from it: the
# program, the desktop entry, the icon, the software centres' metadata, the
# manual page, and the copyright and changelog that a Debian package
# carries. The package: cpack -G DEB in a build folder, or
# scripts/package.sh, which also builds with Debian's hardening flags and
# runs lintian.
install(TARGETS havel-hakimi RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/${HH_DESKTOP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/${HH_DESKTOP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/data/havel-hakimi.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/data/havel-hakimi.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps)
set(docdir ${CMAKE_INSTALL_DATADIR}/doc/havel-hakimi)
install(FILES ${PROJECT_SOURCE_DIR}/data/debian/copyright DESTINATION ${docdir})

# Manual pages and changelogs are installed compressed, without the name
# and time stamp that would make every build differ. The manual page in
# Japanese goes where man finds it in a Japanese locale, under the same name.
find_program(GZIP gzip)
if(GZIP)
  set(compressed ${PROJECT_BINARY_DIR}/havel-hakimi.1.gz ${PROJECT_BINARY_DIR}/ja/havel-hakimi.1.gz
                 ${PROJECT_BINARY_DIR}/changelog.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${GZIP} -9nc ${PROJECT_SOURCE_DIR}/data/havel-hakimi.1 > havel-hakimi.1.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ja
    COMMAND ${GZIP} -9nc ${PROJECT_SOURCE_DIR}/data/havel-hakimi.ja.1 > ja/havel-hakimi.1.gz
    COMMAND ${GZIP} -9nc ${PROJECT_SOURCE_DIR}/data/debian/changelog > changelog.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/data/havel-hakimi.1 ${PROJECT_SOURCE_DIR}/data/havel-hakimi.ja.1
            ${PROJECT_SOURCE_DIR}/data/debian/changelog
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    VERBATIM)
  add_custom_target(compressed_docs ALL DEPENDS ${compressed})
  install(FILES ${PROJECT_BINARY_DIR}/havel-hakimi.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_BINARY_DIR}/ja/havel-hakimi.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man1)
  install(FILES ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${docdir})
else()
  install(FILES ${PROJECT_SOURCE_DIR}/data/havel-hakimi.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/data/havel-hakimi.ja.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man1 RENAME havel-hakimi.1)
  install(FILES ${PROJECT_SOURCE_DIR}/data/debian/changelog DESTINATION ${docdir})
endif()

# The package.
set(CPACK_PACKAGE_NAME havel-hakimi)
set(CPACK_PACKAGE_VENDOR "Havel-Hakimi maintainers")
set(CPACK_PACKAGE_CONTACT "Havel-Hakimi maintainers <maintainers@users.noreply.c-seed-b5ff6c7c.example>"
    CACHE STRING "The package's maintainer")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "decide whether a graph has the given vertex degrees, and draw one")
set(CPACK_PACKAGE_DESCRIPTION "A teaching aid for one question of graph theory: given the degree of every
vertex, is there a simple graph with exactly these degrees? Type up to 26
degrees and the program decides by the Havel-Hakimi method, lists the
degrees after every step and, when the answer is yes, shows the adjacency
matrix and draws the graph.

The window and its texts are in Japanese.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps; the fonts that the window names
# are not linked, so they are listed here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-mincho, fonts-ipafont-gothic")
# Qt's platform plugin for Wayland desktops is not linked either; without it
# the program still runs on X11, and through Xwayland on most of them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)

