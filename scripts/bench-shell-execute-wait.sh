#!/usr/bin/env bash
# Runs Setup's ShellExecuteAndWait once with its real limit (a first wait and
# 600 more of 100 ms) against a program that never ends, under 64-bit Wine,
# and prints how long the call took (about 60 s) and whether the program was
# terminated. Works in a scratch Wine prefix of its own, copied from the test
# template, and removes it afterwards.
#
#   bench-shell-execute-wait.sh [build folder]     (default: build/x86_64)
set -eu
cd "$(dirname "$0")/.."
WINE=${WINE:-/usr/lib/wine/wine64}
WINESERVER=${WINESERVER:-/usr/lib/wine/wineserver}
build=${1:-build/x86_64}

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake --preset x86_64 -B "$build" >/dev/null
fi
cmake --build "$build" --target shell_execute_and_wait_benchmark >/dev/null
program="$(cd "$build" && pwd)/bin/shell_execute_and_wait_benchmark.exe"
template="$(cd "$build" && pwd)/wine-template"
testing/wine/make-prefix.sh "$template" || { echo "bench: cannot create the template prefix" >&2; exit 1; }

prefix=$(mktemp -d "${TMPDIR:-/tmp}/bench-shell-execute-wait.XXXXXX")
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
