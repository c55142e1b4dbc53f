#!/bin/sh
# Installs what is missing, then builds and runs every test headless twice:
# in a normal build, and in a build with AddressSanitizer and
# UndefinedBehaviorSanitizer, where any report fails the run. Between the two
# it builds the Debian package and checks it with lintian, and fuzzes the
# reading and the judgement for a minute. Last it builds the program for
# Windows and runs its tests under Wine (scripts/windows.sh). CTest's results
# are also written to build/<build>/ctest-junit.xml, where .ci/run looks for
# skipped tests.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh test
. scripts/build_owner.sh
jobs=$(nproc)

echo "== normal build"
cmake -S . -B build/normal -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHH_BENCH=ON >/dev/null
cmake --build build/normal -j"$jobs"
(cd build/normal && ctest --output-on-failure -j"$jobs" --output-junit ctest-junit.xml)

echo "== Debian package"
scripts/package.sh

echo "== fuzzing"
scripts/fuzz.sh 60

echo "== sanitizer build"
CC=clang CXX=clang++ cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHH_SANITIZE=ON -DHH_BENCH=OFF >/dev/null
cmake --build build/sanitize -j"$jobs"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:exitcode=23"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$(pwd)/tests/lsan.supp:print_suppressions=0"
(cd build/sanitize && ctest --output-on-failure -j"$jobs" --output-junit ctest-junit.xml)

echo "== Windows build and tests under Wine"
scripts/windows.sh
