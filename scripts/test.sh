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

# Two tracks run from the start in the background, below the suites in
# priority and Qt for Windows above the page: Qt for Windows, where the
# cache lacks it, and the page (the chroot and Qt for WebAssembly where the
# cache lacks them, then the program and the page itself). They take most of
# a first run, and the suites leave the cores idle for long spells while they
# wait on displays. The Windows build waits for its Qt when it gets there
# (run_locked in scripts/lib.sh), the page's tests for the page. Only where
# root needs no password, since sudo cannot ask in the background; elsewhere
# each is built in its turn.
mkdir -p build
page=""
if root_without_asking; then
    nice -n 15 scripts/windows_qt.sh >build/windows-qt.log 2>&1 </dev/null &
    nice -n 19 scripts/web.sh >build/web.log 2>&1 </dev/null &
    page=$!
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
if [ -n "$page" ]; then
    wait "$page" || { tail -n 40 build/web.log; echo "The page failed to build; the whole log is build/web.log" >&2; exit 1; }
    cat build/web.log
else
    scripts/web.sh
fi
scripts/web_test.sh
