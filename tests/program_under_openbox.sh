#!/bin/sh
# Starts the real program under a window manager (openbox) on a virtual X
# display and checks that the outer frames, title bar included, of the main
# window, of the not-graphical box and of the error box stand in the middle
# of the screen's work area.
# Usage: program_under_openbox.sh path/to/havel-hakimi
# Exits with 77 (skipped) when a tool it needs is missing.
set -eu
program=$1
. "${0%/*}/require.sh"
. "${0%/*}/support/xvfb.sh"
require Xvfb:xvfb openbox:openbox xdotool:xdotool xwininfo:x11-utils xprop:x11-utils
work=$(mktemp -d)
unset QT_QPA_PLATFORM

fail() { echo "FAIL: $*" >&2; exit 1; }
frame_x=? frame_y=? frame_width=? frame_height=?

wm=""
app=""
trap 'kill $app $wm $xvfb 2>/dev/null; rm -rf "$work"' EXIT
start_xvfb

# openbox with its default settings, whatever the user running the test has.
XDG_CONFIG_HOME=$work HOME=$work openbox >"$work/openbox.log" 2>&1 &
wm=$!
# It is ready once it has said what the work area is: the screen less any
# panels.
for _ in $(seq 100); do
    xprop -root _NET_WORKAREA 2>/dev/null | grep -q "= [0-9]" && break
    sleep 0.1
done
xprop -root _NET_WORKAREA 2>/dev/null | grep -q "= [0-9]" || fail "openbox did not start"
set -- $(xprop -root _NET_WORKAREA | sed 's/.*= *//; s/,/ /g')
area_x=$1 area_y=$2 area_width=$3 area_height=$4

# The outer frame of a window: its client area widened by the frame extents
# that the window manager has put on it. Sets frame_x, frame_y, frame_width
# and frame_height; fails while the window has no frame yet.
measure_frame() {
    info=$(xwininfo -id "$1")
    x=$(echo "$info" | awk '/Absolute upper-left X/ { print $4 }')
    y=$(echo "$info" | awk '/Absolute upper-left Y/ { print $4 }')
    width=$(echo "$info" | awk '/^ *Width:/ { print $2 }')
    height=$(echo "$info" | awk '/^ *Height:/ { print $2 }')
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ,)
    [ -n "$extents" ] || return 1
    set -- $extents   # left, right, top, bottom
    frame_x=$((x - $1)) frame_y=$((y - $3))
    frame_width=$((width + $1 + $2)) frame_height=$((height + $3 + $4))
}

# Whether the frame's centre is the work area's, to a pixel (in half pixels).
frame_centred() {
    measure_frame "$1" || return 1
    dx=$((2 * frame_x + frame_width - 2 * area_x - area_width))
    dy=$((2 * frame_y + frame_height - 2 * area_y - area_height))
    [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ]
}

# The frame is known only once the window is framed, and the window is then
# placed again, for the last time: wait until it stands in the middle.
# still_centred checks later that it has stayed there.
check_centred() {
    await frame_centred "$1" || still_centred "$@"
}
still_centred() {
    frame_centred "$1" ||
        fail "$2: frame at $frame_x,$frame_y size ${frame_width}x$frame_height, not centred on ${area_width}x$area_height at $area_x,$area_y"
}

# Leaves a screenshot in the folder of shots, to be looked at, where
# ImageMagick is.
screenshot() {
    if command -v import >/dev/null 2>&1; then import -window root "$(shots_folder)/program_under_openbox-$1.png"; fi
}

# Waits until the main window has the focus: at the start, and back from a box.
await_focus() {
    for _ in $(seq 50); do [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ] && return 0; sleep 0.1; done
    fail "the main window did not get the focus"
}

# The program's visible windows other than the main window: its boxes.
box_window() {
    for _ in $(seq 100); do
        for candidate in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
            [ "$candidate" != "$window" ] && { echo "$candidate"; return 0; }
        done
        sleep 0.1
    done
    return 1
}

"$program" >"$work/app.log" 2>&1 &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app" | head -n 1)
[ -n "$window" ] || fail "no window appeared"
check_centred "$window" "main window"
[ "${width}x$height" = "784x530" ] || fail "client area is ${width}x$height"

# The not-graphical box: the default text is selected at the start.
await_focus
xdotool type --delay 20 "3 3 1 1"
xdotool key alt+j
box=$(box_window) || fail "the not-graphical box did not appear"
check_centred "$box" "not-graphical box"
screenshot not-graphical
still_centred "$box" "not-graphical box"
xdotool key Return
for _ in $(seq 50); do xwininfo -id "$box" >/dev/null 2>&1 || break; sleep 0.1; done

# The error box.
await_focus
xdotool key ctrl+a
xdotool type --delay 20 "27"
xdotool key alt+j
box=$(box_window) || fail "the error box did not appear"
check_centred "$box" "error box"
screenshot error
still_centred "$box" "error box"
xdotool key Return
for _ in $(seq 50); do xwininfo -id "$box" >/dev/null 2>&1 || break; sleep 0.1; done

still_centred "$window" "main window"
xdotool key alt+x
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "the window did not close"
status=0
wait "$app" || status=$?
app=""
[ $status -eq 0 ] || { cat "$work/app.log" >&2; fail "exit code $status"; }
echo "PASS"
