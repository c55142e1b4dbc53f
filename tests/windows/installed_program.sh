#!/bin/sh
# The installer under Wine, as a school deploys it and a user meets the
# program: a silent install into a fresh prefix (twice, as an update would
# install over it), the Start-menu entry and the entry in the list of
# installed programs, the installed program used with its keys, then a
# silent uninstall that leaves nothing behind.
#
#     installed_program.sh INSTALLER PROBE WINE [SHOTS]
set -eu
installer=$1 PROBE=$2 WINE=$3 SHOTS=${4:-}
here=$(dirname "$0")
. "$here/wine_desktop.sh"
. "$here/user_session.sh"
begin_wine_test "$installer"
new_wine_prefix "$work/prefix"

"$WINE" "$installer" /S || fail "the silent install failed"
wineserver -w
# Installed again over itself, as a new version would be: the old one is
# uninstalled first, and the uninstall at the end must still leave nothing.
"$WINE" "$installer" /S || fail "the silent install over an installed one failed"
wineserver -w
folder="$wine_user_dir/AppData/Local/Programs/Havel-Hakimi"
link="$wine_user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/$title.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\havel-hakimi'
[ -f "$folder/havel-hakimi.exe" ] || fail "nothing installed in $folder"
[ -f "$link" ] || fail "no Start-menu entry $link"
"$WINE" reg query "$key" /v UninstallString >/dev/null 2>&1 || fail "no entry in the list of installed programs"

# The program as the Start-menu entry starts it.
use_and_quit 'C:\users\'"$(id -un)"'\AppData\Local\Programs\Havel-Hakimi\havel-hakimi.exe'

# The uninstaller copies itself elsewhere and goes on after it returns.
"$WINE" "$folder/uninstall.exe" /S || fail "the silent uninstall failed"
for _ in $(seq 100); do [ -e "$folder" ] || break; sleep 0.2; done
wineserver -w
left=$(find "$folder" 2>/dev/null || true)
[ -z "$left" ] || fail "left behind: $left"
[ ! -e "$link" ] || fail "the Start-menu entry is left behind"
! "$WINE" reg query "$key" >/dev/null 2>&1 || fail "the uninstall key is left behind"
echo "installed, used and uninstalled without a trace"
