#!/usr/bin/env bash
# Times RemoveFolder under 64-bit Wine on a tree of 10,000 files in 1,000
# folders, and "cmd /c rd /s /q" on an identical tree in the same run, and
# prints both times and their ratio. Works in a scratch Wine prefix of its
# own, copied from the test template, and removes it afterwards.
#
#   bench-remove-folder.sh [build folder]     (default: build/x86_64)
set -eu
cd "$(dirname "$0")/.."
WINE=${WINE:-/usr/lib/wine/wine64}
WINESERVER=${WINESERVER:-/usr/lib/wine/wineserver}
build=${1:-build/x86_64}

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake --preset x86_64 -B "$build" >/dev/null
fi
cmake --build "$build" --target remove_folder_benchmark >/dev/null
program="$(cd "$build" && pwd)/bin/remove_folder_benchmark.exe"
template="$(cd "$build" && pwd)/wine-template"
testing/wine/make-prefix.sh "$template" || { echo "bench: cannot create the template prefix" >&2; exit 1; }

prefix=$(mktemp -d "${TMPDIR:-/tmp}/bench-remove-folder.XXXXXX")
cleanup() {
    WINEPREFIX="$prefix" "$WINESERVER" -k >/dev/null 2>&1 || true
    WINEPREFIX="$prefix" "$WINESERVER" -w >/dev/null 2>&1 || true
    rm -rf "$prefix"
}
trap cleanup EXIT
cp -a "$template/." "$prefix/"

export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
"$WINESERVER" -p
"$WINE" "$program"
