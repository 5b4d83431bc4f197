# What every script of ours that runs Wine shares; source it:
#
#   . testing/wine/wine-env.sh
#
# WINE, WINESERVER     64-bit Wine and its server (default: Debian's, which
#                      the root of the environment for 32-bit programs has at
#                      the same paths, wine_default and wineserver_default)
# wine_dll_overrides   the DLL overrides of every prefix: no Mono or Gecko
#                      installer prompts, and no menu builder, so nothing of
#                      a test prefix reaches the host's menus
#
# wine_use_prefix <prefix> [debug]
#                      exports WINEPREFIX, WINEDEBUG (default -all) and
#                      WINEDLLOVERRIDES for the prefix
# wine_run_test <version or ""> <program> [arguments...]
#                      runs a program in $WINEPREFIX and ends with its exit
#                      code; a version (e.g. winxp) is what Wine then reports
#                      to the program's file name
# wine_stop <prefix>   stops the prefix's server and waits until it has ended

wine_default=/usr/lib/wine/wine64
wineserver_default=/usr/lib/wine/wineserver
WINE=${WINE:-$wine_default}
WINESERVER=${WINESERVER:-$wineserver_default}
wine_dll_overrides="mscoree,mshtml=;winemenubuilder.exe=d"

wine_use_prefix() {
    export WINEPREFIX="$1" WINEDEBUG="${2:--all}" WINEDLLOVERRIDES="$wine_dll_overrides"
}

wine_run_test() {
    local version=$1 program=$2
    shift 2
    # A server that outlives each program spares every child process the
    # restart of the prefix's services.
    "$WINESERVER" -p
    if [ -n "$version" ]; then
        "$WINE" reg add "HKCU\\Software\\Wine\\AppDefaults\\${program##*/}" /v Version /d "$version" /f \
            >/dev/null 2>&1
    fi
    "$WINE" "$program" "$@"
}

wine_stop() {
    WINEPREFIX="$1" "$WINESERVER" -k >/dev/null 2>&1 || true
    WINEPREFIX="$1" "$WINESERVER" -w >/dev/null 2>&1 || true
}
