#!/bin/sh
# The portable zip under Wine: unpacked into a folder whose name has spaces
# and Japanese in it, the program starts from there and works.
#
#     portable_zip.sh ZIP PROBE WINE
set -eu
zip=$1 PROBE=$2 WINE=$3
here=$(dirname "$0")
. "$here/wine_desktop.sh"
. "$here/user_session.sh"
[ -f "$zip" ] || fail "no zip $zip: build the target windows_packages first"

work=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
new_wine_prefix "$work/prefix"
# Not on the desktop, which Wine links to the Linux home folder.
folder="$WINEPREFIX/drive_c/授業 の 道具"
mkdir -p "$folder"
unzip -q "$zip" -d "$folder"
program=$(find "$folder" -name havel-hakimi.exe)
[ -n "$program" ] || fail "no havel-hakimi.exe in the zip"

"$WINE" "$program" &
pid=$!
check_a_session
probe keys "$caption" alt+x || fail "Alt+X"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with exit code $status after Alt+X"
echo "the zip's program runs from $folder"
