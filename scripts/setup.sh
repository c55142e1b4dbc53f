#!/bin/sh
# Installs what is missing on Debian 12 for one purpose or more:
#
#     scripts/setup.sh run        building and running the program
#     scripts/setup.sh package    that, and building and checking the Debian package
#     scripts/setup.sh test       all of that, and everything the tests use
#     scripts/setup.sh windows-qt building Qt for Windows from Debian's source
#     scripts/setup.sh windows    that, and building, testing and packaging
#                                 the program for Windows under Wine
#     scripts/setup.sh web-toolchain  making the chroot that builds the page
#     scripts/setup.sh web        that, and testing the page in the browsers
#
# Packages already present are not fetched again. Only apt-get needs root
# (see scripts/lib.sh).
set -eu
. "$(dirname "$0")/lib.sh"

# Building and running the program; qt6-wayland is Qt's platform plugin for
# Wayland desktops (GNOME, KDE Plasma 6), where X11 programs run only through
# Xwayland.
run_packages="cmake make g++ qt6-base-dev libgl-dev libxcb1-dev libfontconfig-dev
              fonts-ipafont-mincho fonts-ipafont-gothic qt6-wayland"
# Building the Debian package (dpkg-shlibdeps, Debian's build flags) and
# checking it.
package_packages="dpkg-dev file lintian"
# The sanitizer build and the fuzzer.
sanitize_packages="clang libclang-rt-14-dev"
# The benchmarks, built with the tests so that they keep compiling.
bench_packages="libbenchmark-dev"
# The tests of the real program on a virtual X display, with and without a
# window manager.
display_packages="xvfb xauth xdotool x11-utils imagemagick openbox"
# Unicode's character data, against which the tests check the names of
# stray characters.
unicode_packages="libicu-dev"
# A face for the characters that the IPA faces lack, such as an emoji a user
# types, which the tests check are drawn from another face.
fallback_packages="fonts-noto-color-emoji"
# The validators of the desktop entry and of the AppStream metadata.
validate_packages="desktop-file-utils appstream"
# The tests through the accessibility bus, as a screen reader meets the
# program, and Debian's Orca reading it.
accessibility_packages="dbus at-spi2-core python3-pyatspi orca"
# The test of the real program on a Wayland compositor, weston, which runs
# on the virtual X display above and saves screenshots itself.
wayland_packages="weston qt6-wayland"
# The monkey test of the real window: the clipboard, and keys for the
# characters that the keyboard map lacks.
monkey_packages="xclip x11-xserver-utils"
# Qt for Windows, cross-compiled from Debian's source package of the same Qt,
# with Debian's host tools (moc, rcc, uic).
windows_qt_packages="cmake ninja-build perl dpkg-dev qt6-base-dev qt6-base-dev-tools
                     g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
                     binutils-mingw-w64-x86-64"
# The program for Windows: its tests and the program itself under Wine on a
# virtual display, its icon, its installer and its zip. DejaVu is the one
# face of the Windows without Japanese faces that the zip is tried on;
# fonts-wine draws the buttons of the frames that Wine gives the windows; the
# X libraries are those that Wine's X11 driver loads for its windows, cursor
# and screens.
windows_packages="wine wine64 fonts-wine libxrender1 libxrandr2 libxi6 libxcursor1 libxcomposite1
                  libxfixes3 libxinerama1 xvfb xauth imagemagick
                  nsis icoutils librsvg2-bin unzip fonts-ipafont-mincho fonts-ipafont-gothic
                  fonts-dejavu-core"

# The page for the browser: built in a chroot of Debian 13, which
# debootstrap makes (scripts/web_toolchain.sh), and put together here
# (scripts/web_page.py) with the IPA faces cut by fonttools; brotli
# compresses it for scripts/web_serve.py.
# Chromium, driven over the DevTools protocol, takes the page through a
# pupil's first minute for the profile that splits the program
# (scripts/web_split.py); Zopfli writes the page's gzip copies.
web_toolchain_packages="debootstrap python3 python3-fonttools python3-brotli
                        fonts-ipafont-mincho fonts-ipafont-gothic chromium python3-websocket python3-pil zopfli"
# The page's tests and benchmark: Chromium over the DevTools protocol,
# WebKitGTK's WebDriver and its MiniBrowser, and Firefox ESR, on a virtual
# display; Python's WebSocket client speaks to Chromium; ImageMagick reads
# the screenshots; nginx with its brotli modules is the school's host that
# tests/web/school_host.py and bench/web_page.py serve the page from; apache2
# is the other, Debian's Apache with the modules and .conf files it enables
# as installed, that tests/web/apache_test.py and bench/web_class.py use.
web_packages="chromium webkit2gtk-driver firefox-esr xvfb xauth imagemagick
              python3-websocket python3-pil nginx-light libnginx-mod-http-brotli-filter
              apache2"
# The page's screen-reader checks: Debian's Orca, which reads the page in
# Chromium and Firefox over the accessibility bus (the desktop's bus test has
# the rest),
# and Node.js, whose npm installs the pinned axe-core and Lighthouse into the
# build tree (tests/web/CMakeLists.txt, bench/web_lighthouse.py).
web_reader_packages="orca nodejs dbus at-spi2-core"

[ $# -gt 0 ] || set -- usage
packages=""
for purpose in "$@"; do
    case "$purpose" in
        run) packages="$packages $run_packages" ;;
        package) packages="$packages $run_packages $package_packages" ;;
        test) packages="$packages $run_packages $package_packages $sanitize_packages $bench_packages
                        $display_packages $validate_packages $accessibility_packages $wayland_packages
                        $monkey_packages $unicode_packages $fallback_packages" ;;
        windows-qt) packages="$packages $windows_qt_packages" ;;
        windows) packages="$packages $windows_qt_packages $windows_packages" ;;
        web-toolchain) packages="$packages $web_toolchain_packages" ;;
        web) packages="$packages $web_toolchain_packages $web_packages $web_reader_packages"
             # Debian's nodejs comes without npm; other builds of it bring
             # their own.
             command -v npm >/dev/null 2>&1 || packages="$packages npm" ;;
        *) echo "usage: $0 run|package|test|windows-qt|windows|web-toolchain|web ..." >&2; exit 2 ;;
    esac
done

missing=""
for package in $packages; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing="$missing $package"
done
[ -n "$missing" ] || exit 0

echo "Installing:$missing"
# Nobody may be there to answer questions (CI has no input), and another
# apt-get may be at work: this one waits for it.
as_root "for apt-get" env DEBIAN_FRONTEND=noninteractive apt-get -q -o DPkg::Lock::Timeout=600 update
# shellcheck disable=SC2086
as_root "for apt-get" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q -o DPkg::Lock::Timeout=600 --no-install-recommends $missing
