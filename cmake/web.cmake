# The program built for the browser with Qt for WebAssembly (scripts/web.sh,
# which builds in the chroot of scripts/web_toolchain.sh). The page around it
# (index.html, the service worker, the manifest, the fonts) is put together
# by scripts/web_page.py from what this build writes.
include_guard(GLOBAL)

# A failed check of the judgement is a C++ exception, which the application
# object catches and reports. Emscripten catches exceptions only when told:
# here with WebAssembly's own exceptions, as Qt is built (its feature
# wasm-exceptions), which cost a fraction of the JavaScript-based catching
# in size and speed. Chrome 95, Firefox 100 and Safari 15.2 have them; the
# page tells an older browser so in words (data/web/page.js). The program is
# built without Asyncify: a box's exec() cannot wait, and the boxes do not
# (src/platform/dialogs.cpp).
target_compile_options(foundation PUBLIC -fwasm-exceptions)   # and so every layer above it
target_link_options(havel-hakimi PRIVATE -fwasm-exceptions)

# Linked for size: 1.8% smaller, 0.6% once compressed, and as quick to
# start. (Link-time optimisation gains nothing here: the program is a few
# kilobytes of the whole, and Qt built with it was larger.)
target_link_options(havel-hakimi PRIVATE -Oz)

# Without eval or new Function (which embind otherwise uses), so that the
# page runs under a content security policy without 'unsafe-eval'.
target_link_options(havel-hakimi PRIVATE "SHELL:-s DYNAMIC_EXECUTION=0")

# Qt's default: the module is started by the page's loader (qtloader.js),
# under the name the page calls.
set_target_properties(havel-hakimi PROPERTIES QT_WASM_EXPORT_NAME havel_hakimi_entry)

# Debian's Qt leaves static plugins out of a program unless asked: without
# the wasm platform plugin the page would stop at its start.
if(QT_SKIP_AUTO_PLUGIN_INCLUSION)
  message(FATAL_ERROR "Configure the page with -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF, or it has no platform plugin")
endif()

# What `cmake --install` puts together for the page (scripts/web.sh): the
# program's files, Qt's licences and face, and the means to relink the program with
# another Qt, which Qt's LGPL asks of a static link: the program in object
# form, the link command, the Emscripten it was made with and Qt's
# configuration.
set(program_dir $<TARGET_FILE_DIR:havel-hakimi>)
install(FILES ${program_dir}/havel-hakimi.js ${program_dir}/havel-hakimi.wasm ${program_dir}/qtloader.js DESTINATION .)
# The icons of the page: the touch icon of iOS, and the two of the manifest.
include(${CMAKE_CURRENT_LIST_DIR}/icons.cmake)
hh_draw_icons(page_icons page 180 192 512)
if(NOT page_icons)
  message(FATAL_ERROR "rsvg-convert (librsvg2-bin) is missing: the page would have no icons")
endif()
add_custom_target(page_icons ALL DEPENDS ${page_icons})
install(FILES ${page_icons} DESTINATION .)
install(DIRECTORY ${QT6_INSTALL_PREFIX}/licenses/ DESTINATION qt-licenses)
# Qt's own face, which its wasm plugin is built without and the page carries
# (scripts/web_toolchain.sh, scripts/web_page.py).
install(DIRECTORY ${QT6_INSTALL_PREFIX}/fonts/ DESTINATION qt-fonts)
install(FILES $<TARGET_FILE:foundation> $<TARGET_FILE:platform> $<TARGET_FILE:program> $<TARGET_OBJECTS:havel-hakimi>
        DESTINATION relink)
install(CODE "set(HH_NINJA [[${CMAKE_MAKE_PROGRAM}]])
set(HH_BUILD [[${CMAKE_BINARY_DIR}]])
set(HH_COMPILER [[${CMAKE_CXX_COMPILER}]])
set(HH_QT_LOG [[${QT6_INSTALL_PREFIX}/build.log]])")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/relink_notes.cmake)
