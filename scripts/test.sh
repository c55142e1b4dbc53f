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
# Every package of every stage, in one apt-get run at the start.
install_for test windows web
jobs=$(nproc)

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
