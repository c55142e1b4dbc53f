#!/bin/sh
# Starts the real program on a virtual X display, checks what it shows from
# a screenshot, closes it with its quit button and checks its exit code.
# Usage: program_under_xvfb.sh path/to/havel-hakimi qt-platform-plugin-folder
set -eu

# Without the X tools the test cannot run: 77 tells CTest it was skipped.
. "${0%/*}/require.sh"
. "${0%/*}/support/xvfb.sh"
require Xvfb:xvfb xdotool:xdotool import:imagemagick convert:imagemagick

program=$1
platforms=$2
work=$(mktemp -d)
unset QT_QPA_PLATFORM

# A failure also shows what the X server said, should it have gone away.
fail() {
    echo "FAIL: $*" >&2
    [ ! -s "$work/xvfb.log" ] || { echo "Xvfb's log:" >&2; tail -n 5 "$work/xvfb.log" >&2; }
    exit 1
}

# Without a display the program says so in one line, instead of aborting.
if env -u DISPLAY -u WAYLAND_DISPLAY "$program" >"$work/out" 2>"$work/err"; then
    fail "started without a display"
fi
grep -q "xvfb-run" "$work/err" || fail "no hint to run it under Xvfb: $(cat "$work/err")"
[ "$(grep -c . "$work/err")" -eq 1 ] || fail "more than one line without a display: $(cat "$work/err")"

trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
start_xvfb

# With a display but a platform plugin that cannot be loaded, it names the
# plugin and where it was asked for, and does not blame the display.
if QT_QPA_PLATFORM=bogus "$program" >"$work/out" 2>"$work/err"; then
    fail "started with a platform plugin that does not exist"
fi
grep -q "「bogus」" "$work/err" && grep -q "QT_QPA_PLATFORM" "$work/err" \
    || fail "the plugin and the variable are not named: $(cat "$work/err")"
grep -q "ディスプレイ" "$work/err" && fail "blames the display: $(cat "$work/err")"
[ "$(grep -c . "$work/err")" -eq 1 ] || fail "more than one line with a missing plugin: $(cat "$work/err")"

# A Wayland desktop whose Qt lacks its Wayland plugin, as a copy of the
# program finds it: Qt's plugins limited to X11's by a qt.conf beside it. A
# runtime folder as every desktop session has, or Qt says it has none.
mkdir -p "$work/no-wayland/plugins/platforms"
mkdir -m 700 "$work/runtime"
cp "$program" "$work/no-wayland/"
[ -e "$platforms/libqxcb.so" ] || fail "no X11 plugin in $platforms"
ln -s "$platforms/libqxcb.so" "$work/no-wayland/plugins/platforms/"
printf '[Paths]\nPlugins = plugins\n' >"$work/no-wayland/qt.conf"
copy="$work/no-wayland/${program##*/}"
# Without X to fall back to, or where Wayland is asked for, one line names
# the package to install.
for asked in "-u DISPLAY" "QT_QPA_PLATFORM=wayland"; do
    if env $asked XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=wayland-0 "$copy" >"$work/out" 2>"$work/err"; then
        fail "started without Wayland support ($asked)"
    fi
    grep -q "Wayland" "$work/err" && grep -q "qt6-wayland" "$work/err" \
        || fail "the missing Wayland support and its package are not named ($asked): $(cat "$work/err")"
    [ "$(grep -c . "$work/err")" -eq 1 ] || fail "more than one line without Wayland support ($asked): $(cat "$work/err")"
done
# With X (Xwayland) there, it starts on X11 without a word.
XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=wayland-0 "$copy" >"$work/out" 2>"$work/err" &
app=$!
timeout 20 xdotool search --sync --onlyvisible --pid $app >/dev/null || fail "no window on X11 without Wayland support"
kill $app
wait $app || true
[ ! -s "$work/err" ] && [ ! -s "$work/out" ] || fail "falling back to X11 it said: $(cat "$work/out" "$work/err")"

"$program" >"$work/app.log" 2>&1 &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --classname havel-hakimi | head -n 1)
[ -n "$window" ] || fail "no window appeared"

expected_caption="$(printf '%62s' '')Ｈａｖｅｌ－Ｈａｋｉｍｉ の判定法"
[ "$(xdotool getwindowname "$window")" = "$expected_caption" ] || fail "caption is '$(xdotool getwindowname "$window")'"

# Its client area at its design size, centred on the 1280 x 800 screen.
X="?" Y="?" WIDTH="?" HEIGHT="?"
placed() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" -eq 784 ] && [ "$HEIGHT" -eq 530 ] && [ "$X" -eq $(((1280 - 784) / 2)) ] && [ "$Y" -eq $(((800 - 530) / 2)) ]
}
await placed || fail "client area ${WIDTH}x${HEIGHT} at $X,$Y"

# check X Y COLOUR WHAT: waits until a screenshot shows the colour at that
# point of the client area: once the window has painted what it was asked to.
shoot() { import -window root "$work/shot.png"; }
pixel() { convert "$work/shot.png" -format "%[pixel:p{$((X + $1)),$((Y + $2))}]" info:; }
shows() { shoot && [ "$(pixel "$1" "$2")" = "$3" ]; }
check() { await shows "$1" "$2" "$3" || fail "$4 at $1,$2 is $(pixel "$1" "$2"), not $3"; }
check 770 25 "srgb(255,204,255)" "top strip"
check 770 510 "srgb(255,255,187)" "bottom strip"
check 700 350 "srgb(204,238,238)" "explanation"
check 40 300 "srgb(238,238,238)" "middle"
cp "$work/shot.png" "$(shots_folder)/program_under_xvfb.png"

# Active from the start, though no window manager hands it the focus: Alt+J
# judges the default text at once instead of typing a "j" over it, and Alt+H
# then hides the explanation that lies over the graph, drawn in red.
red_pixels() {
    convert "$1" -crop 784x530+"$X"+"$Y" +repage -fill black +opaque "rgb(255,0,0)" \
        -fill white -opaque "rgb(255,0,0)" -format "%[fx:round(mean*w*h)]" info:
}
[ "$(red_pixels "$work/shot.png")" -eq 0 ] || fail "red before any judgement"
xdotool key alt+j alt+h
check 700 350 "srgb(238,238,238)" "middle after Alt+H"
red=$(red_pixels "$work/shot.png")
[ "$red" -gt 1000 ] || fail "Alt+J and Alt+H right after the start drew no graph ($red red pixels)"
[ "$(xdotool search --onlyvisible --classname havel-hakimi | wc -l)" -eq 1 ] || fail "a box opened"

# Made far larger than the screen from outside, as a script can where no
# window manager keeps the window's maximum size, the window asks for the
# screen's size again at once: nothing is laid out, drawn or buffered at
# 16000 x 16000 pixels, which cost a gigabyte. Then back to its design size.
sized() { eval "$(xdotool getwindowgeometry --shell "$window")"; [ "$WIDTH" -eq "$1" ] && [ "$HEIGHT" -eq "$2" ]; }
xdotool windowsize "$window" 16000 16000
await sized 1280 800 || fail "made 16000 x 16000 from outside, the window stays ${WIDTH}x${HEIGHT}"
xdotool key alt+j
drawn() { shoot && [ "$(red_pixels "$work/shot.png")" -gt 1000 ]; }
await drawn || fail "no graph in the enlarged window"
resident=$(awk '/^VmRSS:/ { print $2 }' "/proc/$app/status")
[ "$resident" -lt 400000 ] || fail "$resident KiB resident after the window was made 16000 x 16000"
xdotool windowsize "$window" 784 530
await sized 784 530 || fail "the window did not take its design size back: ${WIDTH}x${HEIGHT}"

# The quit button, in the bottom strip at 613, 11 with size 100 x 24.
xdotool mousemove $((X + 663)) $((Y + 489 + 23)) click 1
for _ in $(seq 100); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
kill -0 $app 2>/dev/null && fail "the window did not close"
status=0
wait $app || status=$?
[ $status -eq 0 ] || { cat "$work/app.log" >&2; fail "exit code $status"; }
echo "PASS"
