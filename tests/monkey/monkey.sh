#!/bin/sh
# The monkey test of the real window (see monkey.py): random user actions
# for a given time, from a seed it prints, with health checks in between.
# Usage: monkey.sh path/to/havel-hakimi [SECONDS [SEED]] [options of monkey.py]
# Exits 77, CTest's skip, when a tool it needs is missing.
set -eu
here=$(cd "${0%/*}" && pwd)
python=/usr/bin/python3

. "$here/../require.sh"
require Xvfb:xvfb openbox:openbox xdotool:xdotool xprop:x11-utils xmodmap:x11-xserver-utils xclip:xclip \
        dbus-run-session:dbus /usr/libexec/at-spi-bus-launcher:at-spi2-core $python:python3
$python -c "import pyatspi" 2>/dev/null || { echo "SKIPPED: pyatspi is not installed (package python3-pyatspi)"; exit 77; }

# The sanitizers' settings of scripts/test.sh, where they are not set: any
# report ends the program, and the leak check skips the system libraries'
# lifelong allocations.
: "${ASAN_OPTIONS:=detect_leaks=1:halt_on_error=1:abort_on_error=0:exitcode=23}"
: "${UBSAN_OPTIONS:=halt_on_error=1:print_stacktrace=1}"
: "${LSAN_OPTIONS:=suppressions=$here/../lsan.supp:print_suppressions=0}"
# The leak check at the exit stays on; Qt's own leak of key events, which
# the monkey's rapid keys bring out, is left out by lsan.supp here
# (docs/qt-workarounds.md).
export ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS

if [ -z "${HH_ON_SESSION_BUS:-}" ]; then
    HH_ON_SESSION_BUS=1 exec dbus-run-session -- sh "$0" "$@"
fi
exec $python -B "$here/monkey.py" "$@"
