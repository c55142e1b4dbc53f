#!/bin/sh
# Builds Qt for 64-bit Windows from Debian's own source package of the Qt that
# the Linux build uses (qt6-base), with Debian's MinGW-w64 cross compilers, and
# installs it into a cache folder outside the checkout. Later runs find it
# there and return at once.
#
#     scripts/windows_qt.sh          prints the folder of the installed Qt
#
# The cache lives in $HH_WINDOWS_CACHE, or else ~/.cache/havel-hakimi, under
# a name made of Qt's version and a hash of this configuration, so a change to
# the configuration flags or to the toolchain file builds afresh beside the
# old one. The first build takes about 40 minutes on a 2-core machine; its log
# is kept beside the result.
set -eu
cd "$(dirname "$0")/.."
checkout=$(pwd)
cache=${HH_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/havel-hakimi}

# One run at a time: a second run waits for the first and then finds its
# result.
mkdir -p "$cache"
if [ -z "${HH_QT_LOCKED:-}" ]; then
    HH_QT_LOCKED=1 exec flock "$cache/windows-qt.lock" "$checkout/scripts/windows_qt.sh" "$@"
fi
scripts/setup.sh windows-qt >&2

# Only what the program uses: Core, Gui, Widgets and Test, the windows,
# offscreen and minimal platform plugins, the Windows styles and the
# accessibility bridge. OpenGL is off, and with it dynamic GL, which Qt 6.4
# leaves on otherwise and then fails to compile. Tablet events are off since
# Debian's source leaves out the Wintab header that they need. Qt's bundled
# libraries are used throughout, so nothing else has to be built for Windows.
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
key=$(printf '%s\n%s\n' "$qt_features" "$version" | cat - cmake/mingw-w64-x86_64.cmake | sha256sum | cut -c1-12)
upstream=${version#*:}
upstream=${upstream%%[-+]*}
prefix="$cache/qt-$upstream-mingw-w64-$key"
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

# Debian's source package comes from the same archive as the binary packages:
# add a deb-src entry for it where the apt sources have none. Root is needed
# for that alone, through sudo as scripts/setup.sh asks for it.
if ! apt-get source --print-uris qt6-base >/dev/null 2>&1; then
    if [ "$(id -u)" -eq 0 ]; then
        as_root() { "$@"; }
    else
        echo "Adding a deb-src entry for Debian's source of Qt, with sudo" >&2
        as_root() { sudo "$@"; }
    fi
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
            as_root tee /etc/apt/sources.list.d/havel-hakimi-source.sources >/dev/null
    else
        sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list |
            as_root tee /etc/apt/sources.list.d/havel-hakimi-source.list >/dev/null
    fi
    as_root apt-get update -q >&2
fi

# What an interrupted build left is built again from the start.
work="$cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work"
cd "$work"
echo "== Qt $version for Windows: source" >&2
apt-get source -q "qt6-base=$version" >&2
source_dir=$(find . -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)

echo "== Qt $version for Windows: configure and build into $prefix (about 40 minutes on two cores)" >&2
log="$work/build.log"
# shellcheck disable=SC2086
if ! { cmake -S "$source_dir" -B build -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$checkout/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        $qt_features &&
      cmake --build build -j"$(nproc)" &&
      cmake --install build; } >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "Qt for Windows failed to build; the whole log is $log" >&2
    exit 1
fi
cp "$log" "$prefix/build.log"
# The licence texts and the source it came from, for shipping with the program.
mkdir -p "$prefix/licenses"
cp -r "$source_dir"/LICENSES/. "$prefix/licenses/"
cp "$source_dir/debian/copyright" "$prefix/licenses/debian-copyright"
echo "Debian source package qt6-base $version" >"$prefix/licenses/SOURCE"
touch "$prefix/.complete"
cd /
rm -rf "$work"
echo "$prefix"
