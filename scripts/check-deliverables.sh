#!/usr/bin/env bash
# Checks each shipped program: a PE32 image for the Windows GUI subsystem
# that imports only system DLLs that Windows XP has, and from them only
# functions that Windows XP exports (scripts/xp-imports.txt lists the ones
# checked so far; a new import must be checked and added there by hand).
#
#   check-deliverables.sh <program.exe>...
set -u
here=$(cd "$(dirname "$0")" && pwd)
objdump=${OBJDUMP:-i686-w64-mingw32-objdump}
allowed_dlls="kernel32.dll user32.dll advapi32.dll shell32.dll shlwapi.dll psapi.dll ole32.dll oleaut32.dll msvcrt.dll"
known=$(grep -v '^#' "$here/xp-imports.txt" | awk 'NF==2 {print tolower($1) " " $2}')

if [ $# -eq 0 ] || [ ! -e "$1" ]; then
    echo "check-deliverables: no program to check" >&2
    exit 1
fi
status=0
for exe in "$@"; do
    name=$(basename "$exe")
    dump=$("$objdump" -p "$exe") || { echo "FAIL $name: objdump cannot read it"; status=1; continue; }
    problems=()
    grep -q 'file format pei-i386' <<<"$dump" || problems+=("not a PE32 (i386) image")
    grep -Eq '^Subsystem[[:space:]]+00000002' <<<"$dump" || problems+=("not the Windows GUI subsystem")
    imports=$(awk '
        /DLL Name:/ { dll = tolower($3); next }
        /^[[:space:]]*$/ { dll = "" }
        dll != "" && NF == 3 && $1 ~ /^[0-9a-f]+$/ && $2 ~ /^[0-9]+$/ { print dll " " $3 }
    ' <<<"$dump")
    for dll in $(awk '/DLL Name:/ {print tolower($3)}' <<<"$dump"); do
        [[ " $allowed_dlls " == *" $dll "* ]] || problems+=("imports $dll, which is not on the list of allowed DLLs")
    done
    while read -r dll fn; do
        [ -n "$dll" ] || continue
        grep -qxF "$dll $fn" <<<"$known" || problems+=("imports $dll!$fn, not checked against Windows XP (see scripts/xp-imports.txt)")
    done <<<"$imports"
    if [ ${#problems[@]} -eq 0 ]; then
        echo "ok   $name: PE32, Windows GUI, $(wc -l <<<"$imports") imports known on Windows XP"
    else
        status=1
        for p in "${problems[@]}"; do echo "FAIL $name: $p"; done
    fi
done
exit $status
