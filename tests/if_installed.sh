#!/bin/sh
# Runs a checking tool, or exits with 77, which CTest reports as a skipped
# test, with a line saying which tool is missing. A package build without
# the tool can then run the other tests; scripts/test.sh installs every tool
# and .ci/run fails on any skipped test.
# Usage: if_installed.sh tool [argument...]
command -v "$1" >/dev/null 2>&1 || { echo "SKIPPED: $1 is not installed"; exit 77; }
exec "$@"
