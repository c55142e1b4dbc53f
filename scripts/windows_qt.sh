#!/bin/sh
# Builds Qt for 64-bit Windows from Debian's own source package of the Qt that
# the Linux build uses (qt6-base), with Debian's MinGW-w64 cross compilers,
# into the cache of scripts/lib.sh. Later runs find it there and return at
# once; the log of the build is kept beside it.
#
#     scripts/windows_qt.sh          prints the folder of the installed Qt
set -eu
. "$(dirname "$0")/lib.sh"
run_locked windows-qt "$@"
install_for windows-qt >&2

# Only what the program uses: Core, Gui, Widgets and Test, the windows,
# offscreen and minimal platform plugins, the Windows styles and the
# accessibility bridge. OpenGL is off, and with it dynamic GL, which this Qt
# leaves on otherwise and then fails to compile (docs/qt-workarounds.md). Tablet events are off since
# Debian's source leaves out the Wintab header that they need. Qt's bundled
# libraries are used throughout, so nothing else has to be built for
# Windows. (The Direct2D plugin stays: without the feature, the windows
# plugin of this Qt does not link.)
qt_features="
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_tabletevent=OFF
    -DFEATURE_icu=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_jpeg=OFF -DFEATURE_system_png=OFF
    -DFEATURE_system_doubleconversion=OFF"

# The version of the Linux Qt, whose host tools (moc, rcc, uic) serve the
# cross build and whose source is built: the version of its source package,
# which a rebuilt binary package (+b1) does not change.
version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)
key=$(printf '%s\n%s\n' "$qt_features" "$version" | cat - cmake/mingw-w64-x86_64.cmake | cache_key)
prefix="$qt_cache/qt-$(upstream_version "$version")-mingw-w64-$key"
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

# Debian's source package comes from the same archive as the binary packages:
# a deb-src entry for it is added where the apt sources have none.
if ! apt-get source --print-uris qt6-base >/dev/null 2>&1; then
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$qt_cache/source.sources"
        as_root "for a deb-src entry for Debian's source of Qt" \
            cp "$qt_cache/source.sources" /etc/apt/sources.list.d/havel-hakimi-source.sources
    else
        sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >"$qt_cache/source.list"
        as_root "for a deb-src entry for Debian's source of Qt" \
            cp "$qt_cache/source.list" /etc/apt/sources.list.d/havel-hakimi-source.list
    fi
    as_root "for the list of Debian's sources" apt-get update -q >&2
fi

# What an interrupted build left is built again from the start.
work="$qt_cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work"
cd "$work"
echo "== Qt $version for Windows: source" >&2
apt-get source -q "qt6-base=$version" >&2
source_dir=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)

echo "== Qt $version for Windows: configure and build into $prefix (a first run's longest step)" >&2
# shellcheck disable=SC2086
logged "Configuring Qt for Windows" "$work/configure.log" \
    cmake -S "$source_dir" -B build -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$checkout/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        $qt_features
logged "Building Qt for Windows" "$work/build.log" cmake --build build -j"$(nproc)"
logged "Installing Qt for Windows" "$work/install.log" cmake --install build
cat "$work/configure.log" "$work/build.log" >"$prefix/build.log"
keep_qt_licenses "$source_dir" "$prefix" "$version"
touch "$prefix/.complete"
cd /
rm -rf "$work"
echo "$prefix"
