#!/bin/sh
# Starts the real program natively on a Wayland compositor (weston) with the
# accessibility bus, drives it as a screen reader would and reads its
# requests to the compositor (see boxes_on_wayland.py). Fails as well on any
# line the program writes to stderr besides the protocol log: a warning.
# Exits 77, CTest's skip, when a tool is missing.
# Usage: program_on_wayland.sh path/to/havel-hakimi path/to/boxes_on_wayland.py qt-platform-plugin-folder
#
# weston runs on a virtual X display (its x11 backend), not on its headless
# backend: that one has no seat, so weston never activates a window there,
# and nothing could show where the focus goes. The program itself sees only
# Wayland.
set -eu
program=$1
script=$2
platforms=$3
python=/usr/bin/python3

. "${0%/*}/require.sh"
. "${0%/*}/support/xvfb.sh"
require Xvfb:xvfb weston:weston dbus-run-session:dbus /usr/libexec/at-spi-bus-launcher:at-spi2-core $python:python3
[ -e "$platforms/libqwayland-generic.so" ] ||
    { echo "SKIPPED: Qt's Wayland platform plugin is not installed (package qt6-wayland)"; exit 77; }
$python -c "import pyatspi" 2>/dev/null || { echo "SKIPPED: pyatspi is not installed (package python3-pyatspi)"; exit 77; }

if [ -z "${HH_ON_SESSION_BUS:-}" ]; then
    HH_ON_SESSION_BUS=1 exec dbus-run-session -- sh "$0" "$@"
fi

fail() { echo "FAIL: $*" >&2; exit 1; }
# The compositor's start, and the end of the program with its leak check in
# the sanitizer build, may take longer than a window's answer.
await_seconds=20

work=$(mktemp -d)
# The compositor's socket, in a runtime folder of the test's own.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
compositor=""
bus=""
app=""
trap 'kill $app $bus $compositor $xvfb 2>/dev/null; rm -rf "$work"' EXIT
# The compositor's own display; the program is to see none.
start_xvfb
x_display=$DISPLAY
unset DISPLAY

# Before the compositor is there, Qt's Wayland plugin is not what is missing.
if env -u DISPLAY WAYLAND_DISPLAY=havel-hakimi QT_QPA_PLATFORM=wayland "$program" >"$work/out" 2>"$work/err"; then
    fail "started without a compositor"
fi
grep -q "ディスプレイに接続できない" "$work/err" && ! grep -q "qt6-wayland" "$work/err" \
    && [ "$(grep -c . "$work/err")" -eq 1 ] || fail "without a compositor it said: $(cat "$work/err")"

# --debug lets weston-screenshooter take screenshots.
DISPLAY=$x_display weston --backend=x11-backend.so --use-pixman --width=1280 --height=800 \
    --socket=havel-hakimi --no-config --debug >"$work/weston.log" 2>&1 &
compositor=$!
await test -S "$XDG_RUNTIME_DIR/havel-hakimi" || { cat "$work/weston.log" >&2; fail "weston did not start"; }
export WAYLAND_DISPLAY=havel-hakimi
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
bus=$!
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export NO_AT_BRIDGE=0

# In a sanitizer build, the allocations are recorded with their whole stack:
# the one that Mesa's EGL keeps (tests/lsan.supp) is known by it only there.
LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}fast_unwind_on_malloc=0" \
    QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$program" >"$work/app.out" 2>"$work/app.log" &
app=$!
$python -B "$script" "$work/app.log" "$(shots_folder)/program_on_wayland" || { cat "$work/app.out" >&2; fail "see above"; }

# The scenario ends with the quit button.
await sh -c "! kill -0 $app 2>/dev/null" || fail "the window did not close"
status=0
wait $app || status=$?
app=""
# Every protocol line starts with its time in brackets; any other line is
# a warning, or a sanitizer's report.
grep -v '^\[ *[0-9.]*\]' "$work/app.log" >"$work/warnings" || true
cat "$work/app.out" >>"$work/warnings"
[ $status -eq 0 ] || { cat "$work/warnings" >&2; fail "exit code $status"; }
[ ! -s "$work/warnings" ] || { cat "$work/warnings" >&2; fail "the program wrote the lines above"; }
echo "PASS"
