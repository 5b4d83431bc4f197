#!/usr/bin/env bash
# Runs a command in the environment for 32-bit programs (made by
# make-environment.sh) with a fresh 64-bit Wine prefix of its own, and ends
# with the command's exit code:
#
#   wow64-run.sh <command> [arguments...]
#
# The command runs inside the environment's root, in the current folder,
# with WINEPREFIX set to the fresh prefix and WINE and WINESERVER naming the
# root's 64-bit Wine (which starts a 32-bit program in WoW64 itself). The
# repository is seen inside at its own path, so a program, its arguments
# and the current folder must lie in it. The caller's environment reaches
# the command, but for the variables that describe the host (paths, user,
# locale, display, Wine's own).
#
# The prefix is an overlay on the template prefix: nothing is copied, the
# template is never written, and the prefix's changes are thrown away at the
# end (WOW64_KEEP=1 keeps them and says where). Everything runs in a private
# mount and pid namespace, so no mount and no process outlives the run.
#
# WINEDEBUG  passed on (default -all)
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/environment.conf"
. "$here/../wine/wine-env.sh"

if [ "${1:-}" = --inner ]; then
    # In the namespace: pid 1 here, so every process started below ends
    # with this script.
    work=$2 cwd=$3
    shift 3
    set -e
    mount -t proc proc "$wow_root/proc"
    mount --bind /dev "$wow_root/dev"
    mount --bind /dev/pts "$wow_root/dev/pts"
    mount --bind /sys "$wow_root/sys"   # Wine reads the processor topology there
    mount -t tmpfs -o mode=1777 tmpfs "$wow_root/tmp"
    mkdir -p "$wow_root$wow_share" "$wow_root$wow_prefix" "$work/upper" "$work/work"
    mount --bind "$wow_share" "$wow_root$wow_share"
    # redirect_dir: without it a folder of the template cannot be renamed
    # (the overlay answers EXDEV), which a Windows program may well do.
    mount -t overlay wowprefix \
        -o "lowerdir=$wow_root$wow_template,upperdir=$work/upper,workdir=$work/work,redirect_dir=on" \
        "$wow_root$wow_prefix"
    set +e
    # The root's Wine, not whatever WINE names on the host.
    variables=(PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root USER=root LANG=C.UTF-8 XDG_RUNTIME_DIR=/tmp
               WINEPREFIX="$wow_prefix" WINEDEBUG="${WINEDEBUG:--all}" WINEDLLOVERRIDES="$wine_dll_overrides"
               WINE="$wine_default" WINESERVER="$wineserver_default")
    while IFS= read -r -d '' variable; do
        name=${variable%%=*}
        [[ $name =~ ^[A-Za-z_][A-Za-z0-9_]*$ ]] || continue
        case $name in
        PATH | HOME | USER | LOGNAME | SHELL | PWD | OLDPWD | SHLVL | MAIL | TERM | TERMCAP | COLUMNS | LINES | \
            TMPDIR | TMP | TEMP | LANG | LANGUAGE | LC_* | DISPLAY | WAYLAND_DISPLAY | XAUTHORITY | XDG_* | \
            LD_* | WINE* | DBUS_* | SSH_* | SUDO_* | _) continue ;;
        esac
        variables+=("$variable")
    done < <(env -0)
    chroot "$wow_root" /usr/bin/env -i "${variables[@]}" /bin/bash -c 'cd "$1" && shift && exec "$@"' run "$cwd" "$@"
    status=$?
    chroot "$wow_root" /usr/bin/env -i WINEPREFIX="$wow_prefix" "$wineserver_default" -k >/dev/null 2>&1
    exit $status
fi

[ $# -ge 1 ] || { echo "usage: wow64-run.sh <command> [arguments...]" >&2; exit 2; }
if [ "$(id -u)" != 0 ]; then
    exec sudo --preserve-env "$0" "$@"
fi
"$here/make-environment.sh" --check || {
    echo "wow64-run: the environment in $wow_root is not ready: run testing/wow64/make-environment.sh" >&2
    exit 2
}
cwd=$(pwd -P)
case $cwd/ in
"$wow_share"/*) ;;
*) cwd=$wow_share ;;
esac
work=$(mktemp -d "${TMPDIR:-/tmp}/wow64-prefix.XXXXXX")
# The namespace ends with unshare (--kill-child), and unshare ends when this
# script is stopped (a test's time-out), so nothing runs on unwatched.
unshare --mount --pid --fork --kill-child --propagation private -- "$0" --inner "$work" "$cwd" "$@" <&0 &
child=$!
trap 'kill -KILL "$child" 2>/dev/null' TERM INT HUP
while :; do
    wait "$child" 2>/dev/null
    status=$?
    kill -0 "$child" 2>/dev/null || break
done
if [ "${WOW64_KEEP:-0}" = 1 ]; then
    echo "wow64-run: the prefix's changes are kept in $work/upper" >&2
else
    rm -rf "$work"
fi
exit $status
