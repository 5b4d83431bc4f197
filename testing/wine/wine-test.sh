#!/usr/bin/env bash
# Runs one Windows test program under 64-bit Wine in a fresh prefix of its own.
#
#   wine-test.sh <program.exe> [arguments...]
#
# WINE_TEST_TEMPLATE  folder of the template prefix; created here on first use
# WINE_TEST_WINVER    optional Windows version (e.g. winxp) reported to the program
# WINE_TEST_KEEP      set to 1 to keep the prefix for a look afterwards
set -u
program=$1; shift
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"
template=${WINE_TEST_TEMPLATE:?WINE_TEST_TEMPLATE is not set}

"$here/make-prefix.sh" "$template" || { echo "wine-test: cannot create the template prefix" >&2; exit 1; }

prefix=$(mktemp -d "${TMPDIR:-/tmp}/wine-test.XXXXXX")
cleanup() {
    wine_stop "$prefix"
    if [ "${WINE_TEST_KEEP:-0}" = 1 ]; then echo "wine-test: prefix kept at $prefix" >&2; else rm -rf "$prefix"; fi
}
trap cleanup EXIT
cp -a "$template/." "$prefix/"

wine_use_prefix "$prefix" "${WINEDEBUG:--all}"
wine_run_test "${WINE_TEST_WINVER:-}" "$program" "$@"
