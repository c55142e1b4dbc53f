#!/bin/sh
# Starts a virtual X display with a session bus and the accessibility bus,
# where accessibility_bus.py starts the real program and drives it as a
# screen reader would. Exits 77, CTest's skip, when a tool is missing.
# Usage: program_on_accessibility_bus.sh path/to/havel-hakimi path/to/accessibility_bus.py
set -eu
program=$1
script=$2
python=/usr/bin/python3

. "${0%/*}/require.sh"
. "${0%/*}/support/xvfb.sh"
require Xvfb:xvfb dbus-run-session:dbus dbus-send:dbus /usr/libexec/at-spi-bus-launcher:at-spi2-core $python:python3
$python -c "import pyatspi" 2>/dev/null || { echo "SKIPPED: pyatspi is not installed (package python3-pyatspi)"; exit 77; }

if [ -z "${HH_ON_SESSION_BUS:-}" ]; then
    HH_ON_SESSION_BUS=1 exec dbus-run-session -- sh "$0" "$@"
fi

work=$(mktemp -d)
unset QT_QPA_PLATFORM
bus=""
trap 'kill $bus $xvfb 2>/dev/null; rm -rf "$work"' EXIT
start_xvfb
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
bus=$!
# The accessibility bus is up once its launcher owns its name.
bus_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "boolean true"
}
await bus_up || { echo "FAIL: the accessibility bus did not start: $(cat "$work/bus.log")" >&2; exit 1; }
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export NO_AT_BRIDGE=0

if ! $python -B "$script" "$program" "$work/app.log"; then
    cat "$work/app.log" >&2
    exit 1
fi
echo "PASS"
