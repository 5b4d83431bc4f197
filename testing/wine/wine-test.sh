#!/usr/bin/env bash
# Runs one Windows test program under 64-bit Wine in a fresh prefix of its own.
#
#   wine-test.sh <program.exe> [arguments...]
#
# WINE_TEST_TEMPLATE  folder of the template prefix; created here on first use
# WINE_TEST_WINVER    optional Windows version (e.g. winxp) reported to the program
# WINE_TEST_KEEP      set to 1 to keep the prefix for a look afterwards
set -u
WINE=${WINE:-/usr/lib/wine/wine64}
WINESERVER=${WINESERVER:-/usr/lib/wine/wineserver}
program=$1; shift
here=$(cd "$(dirname "$0")" && pwd)
template=${WINE_TEST_TEMPLATE:?WINE_TEST_TEMPLATE is not set}

"$here/make-prefix.sh" "$template" || { echo "wine-test: cannot create the template prefix" >&2; exit 1; }

prefix=$(mktemp -d "${TMPDIR:-/tmp}/wine-test.XXXXXX")
cleanup() {
    WINEPREFIX="$prefix" "$WINESERVER" -k >/dev/null 2>&1
    WINEPREFIX="$prefix" "$WINESERVER" -w >/dev/null 2>&1
    if [ "${WINE_TEST_KEEP:-0}" = 1 ]; then echo "wine-test: prefix kept at $prefix" >&2; else rm -rf "$prefix"; fi
}
trap cleanup EXIT
cp -a "$template/." "$prefix/"

export WINEPREFIX="$prefix" WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# A server that outlives each program spares every child process the
# restart of the prefix's services.
"$WINESERVER" -p
if [ -n "${WINE_TEST_WINVER:-}" ]; then
    "$WINE" reg add "HKCU\\Software\\Wine\\AppDefaults\\$(basename "$program")" /v Version /d "$WINE_TEST_WINVER" /f >/dev/null 2>&1
fi
"$WINE" "$program" "$@"
rc=$?
exit $rc
