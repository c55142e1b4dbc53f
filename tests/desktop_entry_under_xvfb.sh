#!/bin/sh
# Starts the installed program as a desktop would, from the Exec line of its
# installed desktop entry, on a virtual X display, and checks that its window
# can be grouped with the entry: an ASCII window class (WM_CLASS) that the
# entry names as its StartupWMClass.
# Usage: desktop_entry_under_xvfb.sh path/to/installed/usr
set -eu

. "${0%/*}/require.sh"
. "${0%/*}/support/xvfb.sh"
require Xvfb:xvfb xdotool:xdotool xprop:x11-utils

prefix=$1
work=$(mktemp -d)
unset QT_QPA_PLATFORM

fail() { echo "FAIL: $*" >&2; exit 1; }

entry=$(ls "$prefix"/share/applications/*.desktop)
[ "$(echo "$entry" | wc -l)" -eq 1 ] || fail "not one desktop entry: $entry"
key() { sed -n "s/^$1=//p" "$entry"; }
# The Exec line without its field codes (%f, %U and the like).
command=$(key Exec | sed 's/ *%[a-zA-Z]//g')
wm_class=$(key StartupWMClass)
[ -n "$command" ] && [ -n "$wm_class" ] || fail "no Exec or StartupWMClass in $entry"

app=""
trap 'kill $app $xvfb 2>/dev/null; rm -rf "$work"' EXIT
start_xvfb

# The entry names the command alone; the desktop finds it on the PATH.
PATH="$prefix/bin:$PATH" sh -c "exec $command" >"$work/app.log" 2>&1 &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --class "^$wm_class\$" | head -n 1) || true
[ -n "$window" ] || { cat "$work/app.log" >&2; fail "no window of class $wm_class appeared"; }

seen=$(xprop -id "$window" WM_CLASS)
[ "$seen" = "WM_CLASS(STRING) = \"havel-hakimi\", \"$wm_class\"" ] || fail "window class is $seen"
echo "PASS: $seen"
