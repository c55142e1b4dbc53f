#!/bin/sh
# Every library that a shipped .exe or .dll imports is shipped beside the
# program or is part of Windows.
#
#     imports.sh INSTALLED_TREE OBJDUMP
set -eu
tree=$1 objdump=$2
[ -f "$tree/havel-hakimi.exe" ] || { echo "FAIL: no program in $tree: build the target windows_packages first" >&2; exit 1; }

# What Windows itself provides (system32), as far as Qt and MinGW's runtime
# use it.
system="advapi32.dll authz.dll comctl32.dll comdlg32.dll d3d9.dll d3d11.dll dwmapi.dll dwrite.dll dxgi.dll gdi32.dll
imm32.dll kernel32.dll mpr.dll msvcrt.dll netapi32.dll ole32.dll oleaut32.dll setupapi.dll
shcore.dll shell32.dll shlwapi.dll user32.dll userenv.dll uxtheme.dll version.dll winmm.dll ws2_32.dll
wtsapi32.dll"
shipped=$(find "$tree" -maxdepth 1 -iname '*.dll' -exec basename {} \; | tr 'A-Z' 'a-z')

status=0
files=$(find "$tree" -iname '*.exe' -o -iname '*.dll')
for file in $files; do
    for import in $("$objdump" -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z'); do
        case "$import" in api-ms-win-*) continue ;; esac
        if ! printf '%s\n' $system $shipped | grep -qx "$import"; then
            echo "FAIL: ${file#"$tree"/} imports $import, which is neither shipped nor part of Windows" >&2
            status=1
        fi
    done
done
[ "$status" -ne 0 ] || echo "every import of $(echo "$files" | wc -w) files is shipped or part of Windows"
exit "$status"
