#!/bin/sh
# Builds the program as a web page, for any browser, also offline:
#
#     scripts/web.sh           build/web/ (index.html and every file the page
#                              needs) and build/havel-hakimi-<version>-web.zip
#     scripts/web.sh --serve   that, then serves build/web/ on 127.0.0.1 and
#                              prints the address (Ctrl+C ends it)
#
# The program is built by the preset web in the chroot of Debian 13 that
# scripts/web_toolchain.sh makes (its first run also builds Qt for
# WebAssembly there) and installed into build/web-build/installed; only root
# enters the chroot. Its program is split in two by scripts/web_split.py,
# and the page is then put together from that by
# scripts/web_page.py. The Linux and Windows builds are untouched.
set -eu
. "$(dirname "$0")/lib.sh"
serve=""
case "${1:-}" in
    --serve) serve=1 ;;
    "") ;;
    *) echo "usage: $0 [--serve]" >&2; exit 2 ;;
esac
become_root "to enter the chroot that builds the page" "$@"
install_for web-toolchain
toolchain=$(scripts/web_toolchain.sh --qt)
root=$(echo "$toolchain" | sed -n 1p)
qt=$(echo "$toolchain" | sed -n 2p)

echo "== the page, with Qt for WebAssembly from $root$qt"
# CMake relinks only when something changed.
rm -rf build/web-build/installed
# A build made with another Qt is made afresh: CMake keeps the Qt that it
# first found, whatever the preset's toolchain now names.
scripts/web_toolchain.sh run env EMSDK=/opt/emsdk HH_WEB_QT="$qt" sh -ec '
    cd /checkout
    if [ -f build/web-build/CMakeCache.txt ] &&
       ! grep -q "^Qt6_DIR:PATH=$HH_WEB_QT/" build/web-build/CMakeCache.txt; then
        rm -rf build/web-build
    fi
    cmake --preset web >/dev/null
    cmake --build --preset web
    cmake --install build/web-build --prefix build/web-build/installed
'

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/web-build/CMakeCache.txt)
# The program in two parts, by a profile of a pupil's first minute made
# again for this build in headless Chromium (half a minute).
/usr/bin/python3 scripts/web_split.py build/web-build/installed/havel-hakimi.wasm build/web-split \
    --wasm-split scripts/web_wasm_split.sh
/usr/bin/python3 scripts/web_page.py build/web-build/installed build/web "build/havel-hakimi-$version-web.zip" "$version" \
    --program build/web-split/first.wasm --rest build/web-split/rest.wasm
# Brotli at its best, kept for the server below and the tests (a minute).
/usr/bin/python3 scripts/web_serve.py build/web --precompress

if [ -n "$serve" ]; then
    hand_back_build
    exec /usr/bin/python3 scripts/web_serve.py build/web
fi
