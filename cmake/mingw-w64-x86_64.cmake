# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 compilers, in
# their POSIX-threads flavour (std::thread and std::mutex need it).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(HH_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${HH_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HH_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${HH_MINGW_TRIPLE}-windres)

# Headers and libraries come from the MinGW sysroot (and from whatever the
# caller appends, such as a Qt built for Windows); programs run on this host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${HH_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
