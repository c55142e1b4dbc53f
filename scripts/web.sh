#!/bin/sh
# Builds the program as a web page, for any browser, also offline:
#
#     scripts/web.sh           build/web/ (index.html and every file the page
#                              needs) and build/havel-hakimi-<version>-web.zip
#     scripts/web.sh --serve   that, then serves build/web/ on 127.0.0.1 and
#                              prints the address (Ctrl+C ends it)
#
# Asks for root through sudo, since the tools live in a chroot of Debian 13
# (scripts/web_toolchain.sh); the first run makes it and builds Qt for
# WebAssembly there, about 15 minutes on two cores, and later runs reuse
# them. The Linux and Windows builds are untouched.
set -eu
cd "$(dirname "$0")/.."
serve=""
case "${1:-}" in
    --serve) serve=1 ;;
    "") ;;
    *) echo "usage: $0 [--serve]" >&2; exit 2 ;;
esac
# The chroot can be made and entered only by root: asked for through sudo,
# as scripts/setup.sh asks for apt-get.
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || { echo "The page is built in a chroot, which only root can enter: run $0 as root, or install sudo." >&2; exit 1; }
    echo "The page is built in a chroot, which only root can enter: with sudo" >&2
    exec sudo "$0" "$@"
fi
scripts/setup.sh web-toolchain
. scripts/build_owner.sh

toolchain=$(scripts/web_toolchain.sh --qt)
root=$(echo "$toolchain" | sed -n 1p)
qt=$(echo "$toolchain" | sed -n 2p)
jobs=$(nproc)

echo "== the page, with Qt for WebAssembly from $root$qt"
# Asyncify makes the link slow (minutes): CMake relinks only when something
# changed.
# shellcheck disable=SC2016
scripts/web_toolchain.sh run sh -ec '
    qt=$1 jobs=$2
    export EMSDK=/opt/emsdk
    cd /checkout
    "$qt/bin/qt-cmake" -S . -B build/web-build -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
        -DBUILD_TESTING=OFF -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF >/dev/null
    cmake --build build/web-build -j"$jobs"
    # What the page carries for Qt: its licences and the means to relink the
    # program with another Qt, which Qt'"'"'s LGPL asks of a static link.
    rm -rf build/web-build/qt-licenses build/web-build/relink
    cp -r "$qt/licenses" build/web-build/qt-licenses
    mkdir build/web-build/relink
    cp build/web-build/libhavel_hakimi_lib.a build/web-build/relink/
    find build/web-build/CMakeFiles/havel-hakimi.dir -name "main.cpp.o" -exec cp {} build/web-build/relink/ \;
    ninja -C build/web-build -t commands havel-hakimi | tail -n 1 >build/web-build/relink/link-command.txt
    emcc --version | head -n 1 >build/web-build/relink/emscripten-version.txt
    grep -m 1 "^.*/cmake'"'"' .*-DQT_HOST_PATH" "$qt/build.log" >build/web-build/relink/qt-configure.txt
' sh "$qt" "$jobs"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/web-build/CMakeCache.txt)
/usr/bin/python3 scripts/web_page.py build/web-build build/web "build/havel-hakimi-$version-web.zip"
# Brotli at its best, kept for the server below and the tests (a minute).
/usr/bin/python3 scripts/web_serve.py build/web --precompress

if [ -n "$serve" ]; then
    hand_back_build
    exec /usr/bin/python3 scripts/web_serve.py build/web
fi
