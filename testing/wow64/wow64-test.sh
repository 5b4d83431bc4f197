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
# Inside the root the repository lies at its real path, and WINE and
# WINESERVER name the root's Wine; WINE_TEST_WINVER does not reach in (no
# WINE* variable of the host does), so it is an argument.
exec "$here/wow64-run.sh" /bin/bash -c '
    . "$1"
    shift
    wine_run_test "$@"
' wow64-test "$(realpath "$here/../wine/wine-env.sh")" "${WINE_TEST_WINVER:-}" "$(realpath "$1")" "${@:2}"
