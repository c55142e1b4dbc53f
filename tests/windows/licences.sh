#!/bin/sh
# The zip, and so the installer made from the same tree, carries the licence
# of everything shipped beside the program, the source that Qt was built
# from, and the README that explains them.
#
#     licences.sh ZIP
set -eu
zip=$1
[ -f "$zip" ] || { echo "FAIL: no zip $zip: build the target windows_packages first" >&2; exit 1; }
listing=$(unzip -Z1 "$zip")
status=0
for file in README.txt licenses/Qt/LGPL-3.0-only.txt licenses/Qt/GPL-3.0-only.txt licenses/Qt/debian-copyright \
            licenses/Qt/SOURCE licenses/MinGW-w64/gcc-mingw-w64-base-copyright \
            licenses/MinGW-w64/mingw-w64-common-copyright licenses/IPA-fonts/copyright; do
    echo "$listing" | grep -q "^[^/]*/$file\$" || { echo "FAIL: the zip lacks $file" >&2; status=1; }
done
unzip -p "$zip" '*/licenses/Qt/SOURCE' | grep -q "^Debian source package qt6-base [0-9]" ||
    { echo "FAIL: licenses/Qt/SOURCE does not name Debian's source package and its version" >&2; status=1; }
unzip -p "$zip" '*/licenses/IPA-fonts/copyright' | grep -q "IPA Font License Agreement v1.0" ||
    { echo "FAIL: the IPA fonts' copyright does not hold their licence" >&2; status=1; }
[ "$status" -ne 0 ] || echo "every licence is shipped"
exit "$status"
