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
# Everything lives in the cache of scripts/lib.sh, beside Qt for Windows:
# the chroot in web-trixie/, Qt in it under /opt, named by Qt's and
# Emscripten's versions and a hash of this configuration. A second run finds
# both and returns at once; the log of Qt's build is kept beside it.
set -eu
. "$(dirname "$0")/lib.sh"
become_root "to make and enter the chroot of the browser's tools" "$@"
run_locked web-trixie "$@"
root="$qt_cache/web-trixie"
log="$qt_cache/web-trixie.log"
mirror=${HH_DEBIAN_MIRROR:-http://deb.debian.org/debian}

# What the chroot holds: Emscripten with its prebuilt system libraries, Qt's
# host tools (moc, rcc, uic) and their CMake packages, of the same version as
# the source, the build tools, and rsvg-convert for the page's icons.
chroot_packages="emscripten cmake ninja-build perl python3 dpkg-dev xz-utils
                 ca-certificates qt6-base-dev qt6-base-dev-tools librsvg2-bin"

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
    install_for web-toolchain >&2
    unmount_all
    if [ ! -f "$root/.debootstrapped" ]; then
        # Nothing may be mounted in a folder that is about to be removed.
        if grep -q " $root/" /proc/mounts; then
            echo "Something is still mounted under $root; unmount it first." >&2
            exit 1
        fi
        rm -rf "$root"
        echo "== Debian 13 (trixie) in $root (about 3 minutes)" >&2
        logged "debootstrap" "$log" debootstrap --variant=minbase trixie "$root" "$mirror"
        # Qt's source comes from the same archive.
        printf 'deb %s trixie main\ndeb-src %s trixie main\n' "$mirror" "$mirror" >"$root/etc/apt/sources.list"
        touch "$root/.debootstrapped"
    fi
    mount_all
    # shellcheck disable=SC2086
    logged "Installing the chroot's packages" "$log.packages" \
        in_root sh -c "apt-get update -q && apt-get install -y -q --no-install-recommends $packages"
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
# cross-origin isolation headers from its host), with the engines' own
# WebAssembly exceptions (a failed check of the judgement is a C++ exception)
# and without Asyncify, which would double the program's size: a box cannot
# wait in exec() then, and the program opens its boxes without waiting
# (src/platform/dialogs.cpp). OpenGL stays on: Qt's wasm plugin draws its
# raster windows into a 2D canvas, but its sources assume OpenGL is there,
# and the program never asks for WebGL, so the page creates no GL context.
# Qt's own copies of the libraries it bundles. Left out: every widget,
# model, dialog, style and format that the program never shows, Qt's style
# sheets, its MIME database and time zones, and SHA-3 made fast at a cost of
# 90 KB (the small form is kept). Kept although unused, because
# leaving them out changes what is drawn: the raster paint engine's 64-bit
# and floating-point formats, the BMP format, image text and heuristic
# masks (the error box lost its first glyphs without them).
qt_options="-platform wasm-emscripten -release -static -optimize-size
    -feature-wasm-exceptions -no-feature-thread
    -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz -qt-pcre -no-icu
    -no-feature-sql -no-feature-network -no-feature-dbus -no-feature-printsupport
    -no-feature-concurrent -no-feature-xml -no-feature-testlib
    -no-feature-jpeg -no-feature-gif -no-feature-ico
    -no-feature-style-stylesheet
    -no-feature-treewidget -no-feature-listwidget -no-feature-tablewidget -no-feature-commandlinkbutton
    -no-feature-datetimeedit -no-feature-textbrowser -no-feature-splashscreen -no-feature-lcdnumber
    -no-feature-fontcombobox -no-feature-toolbox -no-feature-mainwindow -no-feature-dockwidget
    -no-feature-mdiarea -no-feature-statusbar -no-feature-menubar -no-feature-dial
    -no-feature-graphicsview -no-feature-graphicseffect -no-feature-syntaxhighlighter
    -no-feature-calendarwidget -no-feature-keysequenceedit -no-feature-colordialog
    -no-feature-filedialog -no-feature-fontdialog -no-feature-progressdialog -no-feature-inputdialog
    -no-feature-errormessage -no-feature-wizard -no-feature-tableview -no-feature-treeview
    -no-feature-datawidgetmapper -no-feature-columnview -no-feature-completer -no-feature-fscompleter
    -no-feature-undoview -no-feature-combobox -no-feature-spinbox -no-feature-tabwidget
    -no-feature-tabbar -no-feature-splitter -no-feature-toolbar -no-feature-rubberband
    -no-feature-scroller -no-feature-listview -no-feature-statustip -no-feature-whatsthis
    -no-feature-textodfwriter -no-feature-textmarkdownreader -no-feature-textmarkdownwriter
    -no-feature-movie -no-feature-imageformat_ppm -no-feature-imageformat_xbm -no-feature-picture
    -no-feature-pdf -no-feature-desktopservices -no-feature-systemtrayicon -no-feature-sessionmanager
    -no-feature-undocommand -no-feature-undostack -no-feature-undogroup
    -no-feature-standarditemmodel -no-feature-filesystemmodel
    -no-feature-mimetype -no-feature-process -no-feature-sharedmemory -no-feature-systemsemaphore
    -no-feature-filesystemwatcher -no-feature-commandlineparser -no-feature-timezone
    -no-feature-sortfilterproxymodel -no-feature-identityproxymodel -no-feature-transposeproxymodel
    -no-feature-concatenatetablesproxymodel -no-feature-stringlistmodel -no-feature-permissions
    -no-feature-sha3-fast
    -nomake examples -nomake tests -nomake benchmarks
    -- -DQT_UNITY_BUILD=ON -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake"

# Qt's wasm plugin builds two faces of its own into the program (1 MB),
# DejaVu Sans and its monospaced cut, and registers them at start. The page
# carries DejaVu Sans itself instead, cut first to what the window shows and
# whole a little later (scripts/web_page.py), so the plugin is built without
# them; their file and licence are kept beside Qt in fonts/.
leave_out_fonts='/^qt_internal_add_resource(QWasmIntegrationPlugin "wasmfonts"/,/^)/d'
# The common style's images (0.4 MB, which PNG does not let gzip shrink) are
# mostly icons of dialogs, docks and file views that the program never
# shows: only the boxes' icons, the arrows and Fusion's group box stay.
keep_images='critical|information|warning|question|cleartext|fusion_groupbox|left|right|up|down|standardbutton-ok'
leave_out_images="/^set\\(qstyle_resource_files/,/^\\)/{/\"styles\/images\/($keep_images)[-.]/b;/^set\\(/b;/^\\)/b;d}"

# The mirror of the controls that Qt's wasm plugin puts into the page for
# screen readers, mended (docs/qt-workarounds.md): every control named, with
# its role, state, description and text, the page's focus on the element of
# the control that has Qt's, a box as an alert dialog, the title bar's images
# passed over.
qt_patches="$checkout/scripts/qt-patches/wasm-screen-reader.patch"

qt_version=$(in_root dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)
em_version=$(in_root dpkg-query -W -f='${Version}' emscripten)
# What is kept beside Qt, in fonts/ of its folder.
kept_fonts="DejaVuSans.ttf DEJAVU-LICENSE"
key=$( (printf '%s\n%s\n%s\n%s\n%s\n%s\n' "$qt_options" "$leave_out_fonts" "$leave_out_images" "$kept_fonts" \
       "$qt_version" "$em_version"; cat $qt_patches) | cache_key)
qt="/opt/qt-$(upstream_version "$qt_version")-wasm-$key"
if [ -f "$root$qt/.complete" ]; then
    printf '%s\n%s\n' "$root" "$qt"
    exit 0
fi

# What an interrupted build left is built again from the start.
work="/var/tmp/qt-wasm-$key"
rm -rf "$root$work" "$root$qt"
mkdir -p "$root$work"
mount_all
echo "== Qt $qt_version for WebAssembly: source" >&2
in_root sh -c "cd $work && apt-get source -q qt6-base=$qt_version" >&2
source_dir=$(cd "$root$work" && find . -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
source_dir=${source_dir#./}
plugin_list="$root$work/$source_dir/src/plugins/platforms/wasm/CMakeLists.txt"
widgets_list="$root$work/$source_dir/src/widgets/CMakeLists.txt"
sed -i "$leave_out_fonts" "$plugin_list"
sed -E -i "$leave_out_images" "$widgets_list"
# Each cut took what it should and no more: what follows each block is
# still there.
if grep -q '"wasmfonts"' "$plugin_list" || ! grep -q 'qt_internal_extend_target(QWasmIntegrationPlugin' "$plugin_list"; then
    echo "Qt's wasm plugin was not cut as meant: the line that leaves its fonts out no longer matches" >&2
    exit 1
fi
if ! grep -q '"styles/images/critical-16.png"' "$widgets_list" || grep -q '"styles/images/floppy-16.png"' "$widgets_list" ||
   ! grep -q 'qt_internal_add_resource(Widgets "qstyle"' "$widgets_list" ||
   ! grep -q '^set(qstyle1_resource_files' "$widgets_list"; then
    echo "The style's images were not cut as meant: the line that cuts them no longer matches" >&2
    exit 1
fi

# Each patch applies whole to this source, or the build stops before it
# begins.
for qt_patch in $qt_patches; do
    if ! patch -d "$root$work/$source_dir" -p1 --dry-run --batch --quiet <"$qt_patch" >/dev/null; then
        echo "$qt_patch no longer applies to Qt $qt_version: mend it, or drop it if this Qt has the fix" >&2
        exit 1
    fi
    patch -d "$root$work/$source_dir" -p1 --batch --quiet <"$qt_patch"
done

echo "== Qt $qt_version for WebAssembly (Emscripten $em_version) into $root$qt (about 12 minutes on two cores, 4 on fifteen)" >&2
# Qt's configuration finds Emscripten through a folder shaped like the
# Emscripten SDK; Debian's Emscripten lives in /usr/share/emscripten.
mkdir -p "$root/opt/emsdk/upstream"
ln -sfn /usr/share/emscripten "$root/opt/emsdk/upstream/emscripten"
echo "EMSCRIPTEN_ROOT = 'upstream/emscripten'" >"$root/opt/emsdk/.emscripten"
mkdir -p "$root$work/build"
# shellcheck disable=SC2086
logged "Configuring Qt for WebAssembly" "$root$work/configure.log" \
    in_root env EMSDK=/opt/emsdk sh -c 'cd "$1/build" && shift && exec "$@"' sh "$work" \
        "../$source_dir/configure" -prefix "$qt" -qt-host-path /usr $qt_options
logged "Building Qt for WebAssembly" "$root$work/build.log" \
    in_root env EMSDK=/opt/emsdk cmake --build "$work/build" -j"$(nproc)"
logged "Installing Qt for WebAssembly" "$root$work/install.log" in_root cmake --install "$work/build"
cat "$root$work/configure.log" "$root$work/build.log" >"$root$qt/build.log"
keep_qt_licenses "$root$work/$source_dir" "$root$qt" "$qt_version"
mkdir -p "$root$qt/fonts"
for file in $kept_fonts; do cp "$root$work/$source_dir/src/3rdparty/wasm/$file" "$root$qt/fonts/"; done
touch "$root$qt/.complete"
rm -rf "${root:?}$work"
printf '%s\n%s\n' "$root" "$qt"
