#!/bin/sh
# Builds the program for 64-bit Windows on this Debian machine, runs its
# tests under Wine, and writes the installer and the portable zip:
#
#     scripts/windows.sh     build/havel-hakimi-<version>-setup.exe
#                            build/havel-hakimi-<version>-windows-x64.zip
#
# Installs what is missing like scripts/setup.sh. The first run builds Qt for
# Windows from Debian's source (scripts/windows_qt.sh; its time is in
# docs/records/build-times.md) into a cache outside the checkout; later runs
# reuse it. The
# tests run on a virtual X display, with screenshots of the installed
# program in build/windows/shots.
set -eu
. "$(dirname "$0")/lib.sh"
install_for windows
qt=$(scripts/windows_qt.sh)
# The preset windows takes Qt's toolchain file from here.
export HH_WINDOWS_QT="$qt"
jobs=$(nproc)

echo "== Windows build, with Qt from $qt"
# CMake reads the toolchain only when it configures a build folder afresh:
# another Qt (a new version or configuration) needs a fresh configuration.
fresh=""
[ "$(cat build/windows/qt-prefix 2>/dev/null)" = "$qt" ] || fresh=--fresh
# shellcheck disable=SC2086
build_preset windows $fresh
echo "$qt" >build/windows/qt-prefix
cmake --build --preset windows --target windows_packages

echo "== Windows tests under Wine"
rm -rf build/windows/shots
xvfb-run -a -s "-screen 0 1280x800x24" ctest --preset windows -j"$jobs"
ls -l build/havel-hakimi-*-setup.exe build/havel-hakimi-*-windows-x64.zip
