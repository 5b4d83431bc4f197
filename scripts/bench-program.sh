#!/usr/bin/env bash
# Builds one benchmark program of the x86_64 build and runs it under 64-bit
# Wine in a scratch prefix of its own, copied from the test template and
# removed afterwards.
#
#   bench-program.sh <target> [build folder [program arguments...]]
#                                               (default: build/x86_64)
set -eu
cd "$(dirname "$0")/.."
WINE=${WINE:-/usr/lib/wine/wine64}
WINESERVER=${WINESERVER:-/usr/lib/wine/wineserver}
target=$1
build=${2:-build/x86_64}
shift $(($# < 2 ? $# : 2))

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake --preset x86_64 -B "$build" >/dev/null
fi
cmake --build "$build" --target "$target" >/dev/null
program="$(cd "$build" && pwd)/bin/$target.exe"
template="$(cd "$build" && pwd)/wine-template"
testing/wine/make-prefix.sh "$template" || { echo "bench: cannot create the template prefix" >&2; exit 1; }

prefix=$(mktemp -d "${TMPDIR:-/tmp}/bench-$target.XXXXXX")
cleanup() {
    WINEPREFIX="$prefix" "$WINESERVER" -k >/dev/null 2>&1 || true
    WINEPREFIX="$prefix" "$WINESERVER" -w >/dev/null 2>&1 || true
    rm -rf "$prefix"
}
trap cleanup EXIT
cp -a "$template/." "$prefix/"

export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
"$WINESERVER" -p
"$WINE" "$program" "$@"
