#!/bin/sh
# Makes and keeps the tools that build the program for the browser: a chroot
# of Debian 13 (trixie), whose archive also serves Emscripten and the Qt 6.8
# source, and in it Qt for WebAssembly built from that source. Nothing of this
# machine changes but the packages installed from its own archive
# (debootstrap): trixie's libraries, compilers and apt sources stay in the
# chroot.
#
#     scripts/web_toolchain.sh            prints the chroot's folder
#     scripts/web_toolchain.sh --qt       also prints, on a second line, the
#                                         folder of Qt within the chroot
#     scripts/web_toolchain.sh run CMD…   runs CMD in the chroot, with the
#                                         checkout at /checkout
#
# Everything lives in $HH_WEB_CACHE, or else ~/.cache/havel-hakimi, beside
# Qt for Windows: the chroot in web-trixie/, Qt in it under /opt, named by
# Qt's and Emscripten's versions and a hash of this configuration, so that a
# change builds afresh beside the old one. A second run finds both and
# returns at once. The first takes about 15 minutes on two cores (the chroot
# 2 to 3, Qt 12, measured on 2026-12-16); the log of Qt's build is kept
# beside it.
set -eu
cd "$(dirname "$0")/.."
checkout=$(pwd)
cache=${HH_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/havel-hakimi}
root="$cache/web-trixie"
mirror=${HH_DEBIAN_MIRROR:-http://deb.debian.org/debian}

# What the chroot holds: Emscripten with its prebuilt system libraries, Qt's
# host tools (moc, rcc, uic) and their CMake packages, of the same version as
# the source, and the build tools.
chroot_packages="emscripten cmake ninja-build perl python3 dpkg-dev xz-utils
                 ca-certificates qt6-base-dev qt6-base-dev-tools"

if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || { echo "The browser's tools live in a chroot, which only root can make and enter: run $0 as root, or install sudo." >&2; exit 1; }
    exec sudo "$0" "$@"
fi

# One run at a time: a second run waits for the first and then finds its
# result.
mkdir -p "$cache"
if [ -z "${HH_WEB_LOCKED:-}" ]; then
    HH_WEB_LOCKED=1 exec flock "$cache/web-trixie.lock" "$checkout/scripts/web_toolchain.sh" "$@"
fi

# The chroot sees the kernel's process table and devices, and the checkout
# at /checkout, only while a command of ours runs in it.
mounted=""
unmount_all() {
    for point in $mounted; do umount -l "$point" 2>/dev/null || true; done
    mounted=""
}
trap unmount_all EXIT
trap 'exit 130' INT TERM HUP
mount_all() {
    mkdir -p "$root/proc" "$root/sys" "$root/dev" "$root/checkout"
    mount -t proc proc "$root/proc" && mounted="$root/proc $mounted"
    mount --rbind /sys "$root/sys" && mount --make-rslave "$root/sys" && mounted="$root/sys $mounted"
    mount --rbind /dev "$root/dev" && mount --make-rslave "$root/dev" && mounted="$root/dev $mounted"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    mount --bind "$checkout" "$root/checkout" && mounted="$root/checkout $mounted"
}
in_root() {
    chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin \
        LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}

# The chroot: made once, then kept. What an interrupted debootstrap left is
# made again from the start; the packages are installed until all are there,
# and again when the list changes.
packages=$(echo $chroot_packages)
if [ "$(cat "$root/.complete" 2>/dev/null)" != "$packages" ]; then
    scripts/setup.sh web-toolchain >&2
    unmount_all
    if [ ! -f "$root/.debootstrapped" ]; then
        # Nothing may be mounted in a folder that is about to be removed.
        if grep -q " $root/" /proc/mounts; then
            echo "Something is still mounted under $root; unmount it first." >&2
            exit 1
        fi
        rm -rf "$root"
        echo "== Debian 13 (trixie) in $root (about 3 minutes)" >&2
        debootstrap --variant=minbase trixie "$root" "$mirror" >"$cache/web-trixie.log" 2>&1 || {
            tail -n 20 "$cache/web-trixie.log" >&2
            echo "debootstrap failed; the whole log is $cache/web-trixie.log" >&2
            exit 1
        }
        # Qt's source comes from the same archive.
        printf 'deb %s trixie main\ndeb-src %s trixie main\n' "$mirror" "$mirror" >"$root/etc/apt/sources.list"
        touch "$root/.debootstrapped"
    fi
    mount_all
    # shellcheck disable=SC2086
    in_root sh -c "apt-get update -q && apt-get install -y -q --no-install-recommends $packages" \
        >>"$cache/web-trixie.log" 2>&1 || {
        tail -n 20 "$cache/web-trixie.log" >&2
        echo "Installing the chroot's packages failed; the whole log is $cache/web-trixie.log" >&2
        exit 1
    }
    unmount_all
    echo "$packages" >"$root/.complete"
fi

if [ "${1:-}" = run ]; then
    shift
    mount_all
    in_root "$@"
    exit $?
fi
if [ "${1:-}" != --qt ]; then
    echo "$root"
    exit 0
fi

# Qt for WebAssembly: only what the program uses. Widgets on the wasm
# platform plugin, statically linked, without threads (a page then needs no
# cross-origin isolation headers from its host), and with Asyncify, so that a
# box's exec() waits as on the desktop. OpenGL stays on: Qt's wasm plugin
# draws its raster windows into a 2D canvas, but its sources assume OpenGL
# is there, and the program never asks for WebGL, so the page creates no GL
# context. Qt's own copies of the libraries it bundles.
qt_options="-platform wasm-emscripten -release -static -optimize-size
    -device-option QT_EMSCRIPTEN_ASYNCIFY=1 -no-feature-thread
    -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz -qt-pcre -no-icu
    -no-feature-sql -no-feature-network -no-feature-dbus -no-feature-printsupport
    -no-feature-concurrent -no-feature-xml -no-feature-testlib
    -no-feature-jpeg -no-feature-gif -no-feature-ico
    -nomake examples -nomake tests -nomake benchmarks
    -- -DQT_UNITY_BUILD=ON -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake"

qt_version=$(in_root dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)
em_version=$(in_root dpkg-query -W -f='${Version}' emscripten)
key=$(printf '%s\n%s\n%s\n' "$qt_options" "$qt_version" "$em_version" | sha256sum | cut -c1-12)
upstream=${qt_version#*:}
upstream=${upstream%%[-+]*}
qt="/opt/qt-$upstream-wasm-$key"
if [ -f "$root$qt/.complete" ]; then
    printf '%s\n%s\n' "$root" "$qt"
    exit 0
fi

work="/var/tmp/qt-wasm-$key"
rm -rf "$root$work" "$root$qt"
mkdir -p "$root$work"
log="$root$work/build.log"
echo "== Qt $qt_version for WebAssembly (Emscripten $em_version) into $root$qt (about 12 minutes on two cores)" >&2
mount_all
# Qt's configuration finds Emscripten through a folder shaped like the
# Emscripten SDK; Debian's Emscripten lives in /usr/share/emscripten.
# shellcheck disable=SC2016
if ! in_root sh -ec '
        work=$1 qt=$2 version=$3; shift 3
        mkdir -p /opt/emsdk/upstream
        ln -sfn /usr/share/emscripten /opt/emsdk/upstream/emscripten
        echo "EMSCRIPTEN_ROOT = '"'"'upstream/emscripten'"'"'" >/opt/emsdk/.emscripten
        export EMSDK=/opt/emsdk
        cd "$work"
        apt-get source -q "qt6-base=$version"
        source_dir=$(find . -maxdepth 1 -type d -name "qt6-base-*" | head -n 1)
        mkdir build && cd build
        "../$source_dir/configure" -prefix "$qt" -qt-host-path /usr "$@"
        cmake --build . -j"$(nproc)"
        cmake --install .
        mkdir -p "$qt/licenses"
        cp -r "../$source_dir/LICENSES/." "$qt/licenses/"
        cp "../$source_dir/debian/copyright" "$qt/licenses/debian-copyright"
        echo "Debian source package qt6-base $version" >"$qt/licenses/SOURCE"
    ' sh "$work" "$qt" "$qt_version" $qt_options >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "Qt for WebAssembly failed to build; the whole log is $log" >&2
    exit 1
fi
cp "$log" "$root$qt/build.log"
touch "$root$qt/.complete"
rm -rf "${root:?}$work"
printf '%s\n%s\n' "$root" "$qt"
