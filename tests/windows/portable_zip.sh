#!/bin/sh
# The portable zip under Wine: unpacked into a folder whose name has spaces
# and Japanese in it, the program starts from there and works. This Windows
# has no Japanese face at all (its fontconfig, through which Wine finds the
# system's fonts, lists DejaVu alone), so the program draws its texts with
# the IPA faces it ships; the screenshots show them.
#
#     portable_zip.sh ZIP PROBE WINE [SHOTS]
set -eu
zip=$1 PROBE=$2 WINE=$3 SHOTS=${4:-}
here=$(dirname "$0")
. "$here/wine_desktop.sh"
. "$here/user_session.sh"
begin_wine_test "$zip"
dejavu=/usr/share/fonts/truetype/dejavu
[ -d "$dejavu" ] || fail "no $dejavu (Debian's fonts-dejavu-core)"
cat >"$work/fonts.conf" <<END
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>$dejavu</dir><cachedir>$work/fontconfig-cache</cachedir></fontconfig>
END
export FONTCONFIG_FILE="$work/fonts.conf"
new_wine_prefix "$work/prefix"
# Not on the desktop, which Wine links to the Linux home folder.
folder="$WINEPREFIX/drive_c/授業 の 道具"
mkdir -p "$folder"
unzip -q "$zip" -d "$folder"
program=$(find "$folder" -name havel-hakimi.exe)
[ -n "$program" ] || fail "no havel-hakimi.exe in the zip"

use_and_quit "$program"
echo "the zip's program runs from $folder"
