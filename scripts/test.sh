#!/bin/sh
# Installs what is missing, then builds and runs every test headless twice:
# in a normal build, and in a build with AddressSanitizer and
# UndefinedBehaviorSanitizer, where any report fails the run. Between the two
# it builds the Debian package and checks it with lintian, and fuzzes the
# reading and the judgement for a minute. Then it builds the program for
# Windows and runs its tests under Wine (scripts/windows.sh), and last the
# page for the browser, tested in Chromium, WebKit and Firefox
# (scripts/web.sh, scripts/web_test.sh). The builds are
# those of CMakePresets.json; CTest's results are also written to
# build/<build>/ctest-junit.xml, where .ci/run looks for skipped tests.
set -eu
. "$(dirname "$0")/lib.sh"
# Every package of every stage at once, so that no apt-get runs beside the
# builds below.
install_for test windows web
jobs=$(nproc)

# Qt for Windows and Qt for WebAssembly, where the cache lacks them, are
# built from the start in the background, at a low priority: they take most
# of a first run, and the suites below leave the cores idle for long spells
# while they wait on displays. The Windows build and the page wait for them
# when they get there (scripts/lib.sh, run_locked). Only where root needs no
# password: a question from sudo cannot be answered in the background.
mkdir -p build
if root_without_asking; then
    nice -n 10 scripts/windows_qt.sh >build/windows-qt.log 2>&1 </dev/null &
    nice -n 10 scripts/web_toolchain.sh --qt >build/web-qt.log 2>&1 </dev/null &
fi

echo "== normal build"
build_preset normal
ctest --preset normal -j"$jobs"

echo "== Debian package"
scripts/package.sh

echo "== fuzzing"
scripts/fuzz.sh 60

echo "== sanitizer build"
build_preset sanitize
# The test preset sets the sanitizers' options: any report fails the test.
ctest --preset sanitize -j"$jobs"

echo "== Windows build and tests under Wine"
scripts/windows.sh

echo "== the page for the browser, and its tests in Chromium, WebKit and Firefox"
scripts/web.sh
scripts/web_test.sh
