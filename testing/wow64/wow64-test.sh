#!/usr/bin/env bash
# Runs one Windows test program in the environment for 32-bit programs, in
# a fresh 64-bit Wine prefix of its own: the counterpart of
# testing/wine/wine-test.sh for the i686 test build.
#
#   wow64-test.sh <program.exe> [arguments...]
#
# WINE_TEST_WINVER  optional Windows version (e.g. winxp) reported to the program
# WINE_TEST_KEEP    set to 1 to keep the prefix's changes for a look afterwards
set -u
here=$(cd "$(dirname "$0")" && pwd)
[ "${WINE_TEST_KEEP:-0}" = 1 ] && export WOW64_KEEP=1
exec "$here/wow64-run.sh" /bin/bash -c '
    program=$1 winver=$2
    shift 2
    # A server that outlives each program spares every child process the
    # restart of the prefix services.
    "$WINESERVER" -p
    if [ -n "$winver" ]; then
        "$WINE" reg add "HKCU\\Software\\Wine\\AppDefaults\\${program##*/}" /v Version /d "$winver" /f >/dev/null 2>&1
    fi
    "$WINE" "$program" "$@"
' wow64-test "$(realpath "$1")" "${WINE_TEST_WINVER:-}" "${@:2}"
