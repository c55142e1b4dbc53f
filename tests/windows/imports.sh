#!/bin/sh
# Every library that a shipped .exe or .dll imports is shipped beside the
# program or comes with Windows.
#
#     imports.sh INSTALLED_TREE OBJDUMP
set -eu
tree=$1 objdump=$2
[ -f "$tree/havel-hakimi.exe" ] || { echo "FAIL: no program in $tree: build the target windows_packages first" >&2; exit 1; }

# What comes with Windows (system32), as far as Qt and MinGW's runtime use
# it.
system="advapi32.dll authz.dll comctl32.dll comdlg32.dll d3d9.dll d3d11.dll dwmapi.dll dwrite.dll dxgi.dll gdi32.dll
imm32.dll kernel32.dll mpr.dll msvcrt.dll netapi32.dll ole32.dll oleaut32.dll setupapi.dll
shcore.dll shell32.dll shlwapi.dll user32.dll userenv.dll uxtheme.dll version.dll winmm.dll ws2_32.dll
wtsapi32.dll"
shipped=$(find "$tree" -maxdepth 1 -iname '*.dll' -exec basename {} \; | tr 'A-Z' 'a-z')

"$objdump" -p "$tree/havel-hakimi.exe" | grep -q "DLL Name: Qt6Core.dll" ||
    { echo "FAIL: $objdump reads no imports from the program" >&2; exit 1; }
known=$(printf '%s\n' $system $shipped)
failures=$(find "$tree" \( -iname '*.exe' -o -iname '*.dll' \) | while IFS= read -r file; do
    "$objdump" -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | while IFS= read -r import; do
        case "$import" in api-ms-win-*) continue ;; esac
        echo "$known" | grep -qx "$import" ||
            echo "FAIL: ${file#"$tree"/} imports $import, which is neither shipped nor comes with Windows"
    done
done)
[ -z "$failures" ] || { echo "$failures" >&2; exit 1; }
echo "every import of $(find "$tree" \( -iname '*.exe' -o -iname '*.dll' \) | wc -l) files is shipped or comes with Windows"
