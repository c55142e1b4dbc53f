#!/bin/sh
# Runs the page's tests in the browser engines (tests/web): Chromium over
# the DevTools protocol, WebKitGTK through WebKitWebDriver on a virtual X
# display, and Firefox ESR over WebDriver BiDi. Builds the page first if
# build/web is missing. Screenshots go to build/web-tests/shots; CTest's
# results to build/web-tests/ctest-junit.xml.
set -eu
. "$(dirname "$0")/lib.sh"
install_for web
[ -f build/web/index.html ] || scripts/web.sh
cmake -S tests/web -B build/web-tests >/dev/null
rm -rf build/web-tests/shots
ctest --test-dir build/web-tests --output-on-failure --output-junit ctest-junit.xml
