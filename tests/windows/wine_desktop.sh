# Sourced by the tests of the program for Windows: a fresh Wine prefix whose
# programs share one virtual desktop, where Wine draws the windows' frames
# as Windows does, and screenshots of it.
#
#     WINE=<wine loader>; . wine_desktop.sh; new_wine_prefix DIR

# The caption of the main window and the title of both boxes.
caption="$(printf '%62s' '')Ｈａｖｅｌ－Ｈａｋｉｍｉ の判定法"
title="Ｈａｖｅｌ-Ｈａｋｉｍｉ の判定法"
not_graphical="　　ｎｏｔ Ｇｒａｐｈｉｃａｌ　　"

new_wine_prefix() {
    export WINEPREFIX="$1" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    wineboot --init >/dev/null 2>&1
    "$WINE" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
    "$WINE" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x800 /f >/dev/null 2>&1
    # The title bars as Windows draws them for a Japanese caption: Windows
    # links its interface face to a Japanese face for the characters it
    # lacks, and draws the frame's buttons from Marlett, which this Wine
    # does not find in its own fonts folder.
    "$WINE" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
        /v Tahoma /t REG_MULTI_SZ /d 'ipag.ttf,IPAGothic' /f >/dev/null 2>&1
    cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    wineserver -w
    # The user's folders, as Wine names them after the Linux user.
    wine_user_dir="$WINEPREFIX/drive_c/users/$(id -un)"
}

# begin_wine_test PACKAGE: checks that the package to try was built, and
# makes a working folder, $work, removed with Wine's processes when the test
# ends.
begin_wine_test() {
    [ -f "$1" ] || fail "no $1: build the target windows_packages first"
    [ -z "${SHOTS:-}" ] || mkdir -p "$SHOTS"
    work=$(mktemp -d)
    trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
}

# shot NAME: the whole screen as SHOTS/NAME.png, where SHOTS is set.
shot() {
    [ -z "${SHOTS:-}" ] || import -window root "$SHOTS/$1.png"
}

fail() { echo "FAIL: $*" >&2; exit 1; }
