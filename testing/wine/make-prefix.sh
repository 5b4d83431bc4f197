#!/usr/bin/env bash
# Creates the template Wine prefix that each test copies: a fresh wineboot,
# the null graphics driver (so hidden top-level windows can be created without
# a display), and the .msi open command as Windows registers it (Wine's own
# drops the parameters).
#
#   make-prefix.sh <folder>
set -u
. "$(dirname "$0")/wine-env.sh"
template=$1
[ -f "$template/.ready" ] && exit 0
mkdir -p "$(dirname "$template")"
exec 9>"$template.lock"
flock 9
[ -f "$template/.ready" ] && exit 0

rm -rf "$template"
wine_use_prefix "$template"
"$WINE" wineboot -i >/dev/null 2>&1 || exit 1
"$WINE" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1 || exit 1
# No debugger is started for a crashing test program (the one named does
# not exist), so it ends at once instead of hanging in winedbg. 32-bit
# programs read the setting from the 32-bit registry view.
for view in /reg:64 /reg:32; do
    "$WINE" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /d 'no-debugger.exe' /f $view \
        >/dev/null 2>&1 || exit 1
done
"$WINE" reg add 'HKCR\Msi.Package\shell\Open\command' /ve /d 'C:\windows\system32\msiexec.exe /i "%1" %*' /f >/dev/null 2>&1 || exit 1
wine_stop "$template"
# Wine links the user's shell folders (Desktop, Documents, ...) to the host's
# home folder. Tests create and delete files and folders: give them folders
# of the prefix's own instead.
find "$template/drive_c" -type l | while read -r link; do
    rm -f "$link" && mkdir -p "$link"
done
touch "$template/.ready"
