#!/usr/bin/env bash
# Sets up, once per machine, the environment in which the tests run the
# 32-bit programs as they run on 64-bit Windows, and does nothing when it is
# there already:
#
#   make-environment.sh [--check]
#
# This machine's kernel runs no 32-bit x86 code (neither i386 Linux programs
# nor 32-bit code segments), so 32-bit Wine cannot run here natively. The
# environment is a Debian trixie root (debootstrap, from the Debian archive
# that this machine's apt uses, and nothing else) with Wine in its classic
# WoW64 layout: a 64-bit wineserver and 64-bit Wine running natively, and
# the 32-bit Wine loader run under qemu-i386 (user-mode emulation). Its
# prefixes are 64-bit prefixes with a syswow64 folder, so a 32-bit program
# sees the 32-bit registry view, Program Files (x86) and SysWOW64, as on
# Windows.
#
# The root also holds the template prefix that every run lays a fresh
# overlay on (testing/wow64/wow64-run.sh); it is made again by itself when
# testing/wine/make-prefix.sh or the Wine settings it sources
# (testing/wine/wine-env.sh) change.
#
# --check   only reports whether the environment is ready (exit code 0) or
#           not (1); changes nothing
#
# QUILLON_WOW64_ROOT    where the root lies (default /var/cache/quillon-wow64)
# QUILLON_WOW64_MIRROR  the Debian archive to take the root from (its root
#                       URL, which must serve trixie); default: the one that
#                       this machine's apt takes its own release from
#                       (debian-archive.sh)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/environment.conf"
. "$here/../wine/wine-env.sh"

# What the root is made of; raise it whenever the root's recipe below
# changes, so that every machine makes its root again.
root_recipe=1
template_stamp() {
    echo "root $root_recipe; $(cat "$here/../wine/make-prefix.sh" "$here/../wine/wine-env.sh" | sha256sum | cut -d' ' -f1)"
}

ready() {
    [ "$(cat "$wow_root/.ready" 2>/dev/null)" = "$root_recipe" ] &&
        [ "$(cat "$wow_root$wow_template/.ready" 2>/dev/null)" = "$(template_stamp)" ]
}

if [ "${1:-}" = --check ]; then
    ready
    exit
fi
if [ "$(id -u)" != 0 ]; then
    # It mounts and changes root, as CI (root) does.
    exec sudo QUILLON_WOW64_ROOT="$wow_root" ${QUILLON_WOW64_MIRROR:+QUILLON_WOW64_MIRROR="$QUILLON_WOW64_MIRROR"} \
        "$0" "$@"
fi
ready && exit 0

mkdir -p "$(dirname "$wow_root")"
exec 9>"$wow_root.lock"
flock 9
ready && exit 0

log="$wow_root.log"
: >"$log"
started=$(date +%s)

# step <title> <command>...: runs the command with its output in the log
# and, while it runs, shows its latest line every few seconds.
step() {
    local title=$1 begun status=0 ticker
    shift
    begun=$(date +%s)
    echo "wow64:   $title"
    echo "=== $title" >>"$log"
    (
        while sleep 10; do
            echo "wow64:     $(($(date +%s) - begun)) s: $(tail -n 1 "$log" | cut -c1-90)"
        done
    ) &
    ticker=$!
    "$@" >>"$log" 2>&1 </dev/null || status=$?
    kill "$ticker" 2>/dev/null
    wait "$ticker" 2>/dev/null || true
    if [ $status -ne 0 ]; then
        echo "wow64: failed: $title (exit code $status); the last lines of $log:" >&2
        tail -n 30 "$log" >&2
        exit $status
    fi
    echo "wow64:     done in $(($(date +%s) - begun)) s"
}

# Runs a command in the root, in a private mount and pid namespace: its
# mounts and every process it leaves behind end with it.
in_root() {
    unshare --mount --pid --fork --propagation private -- /bin/bash -eu -c '
        root=$1 share=$2
        shift 2
        mount -t proc proc "$root/proc"
        mount --bind /dev "$root/dev"
        mount --bind /dev/pts "$root/dev/pts"
        mount --bind /sys "$root/sys"
        mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
        mkdir -p "$root$share"
        mount --bind "$share" "$root$share"
        exec chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root USER=root LANG=C.UTF-8 \
            XDG_RUNTIME_DIR=/tmp "$@"
    ' in_root "$wow_root" "$wow_share" "$@"
}

make_root() {
    rm -rf "$wow_root"
    command -v debootstrap >/dev/null 2>&1 || {
        apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q debootstrap
    } || return 1
    debootstrap --variant=minbase trixie "$wow_root" "$mirror" || return 1
    echo "deb $mirror trixie main" >"$wow_root/etc/apt/sources.list"
    cp /etc/resolv.conf "$wow_root/etc/resolv.conf"
    printf '127.0.0.1 localhost\n' >"$wow_root/etc/hosts"
}

install_wine() {
    in_root /bin/bash -eu -c '
        export DEBIAN_FRONTEND=noninteractive
        dpkg --add-architecture i386
        apt-get update -q
        apt-get install -y -q --no-install-recommends wine wine64 wine32:i386 libwine libwine:i386
        # Only qemu-i386 from qemu-user: qemu-user-binfmt would register
        # handlers for the whole kernel, which is not wanted.
        cd /tmp
        apt-get download qemu-user
        dpkg-deb --fsys-tarfile qemu-user_*.deb | tar -xO ./usr/bin/qemu-i386 >/usr/local/bin/qemu-i386
        chmod 755 /usr/local/bin/qemu-i386
        # 64-bit Wine starts a 32-bit program through /usr/lib/wine/wine, the
        # 32-bit loader: it becomes a wrapper that runs the loader under
        # qemu-i386. WINELOADERNOEXEC keeps the loader from starting its own
        # file again, which the kernel would refuse.
        dpkg-divert --local --rename --divert /usr/lib/wine/wine.i386-elf --add /usr/lib/wine/wine
        printf "%s\n" "#!/bin/sh" \
            "WINELOADERNOEXEC=1 exec /usr/local/bin/qemu-i386 -0 /usr/lib/wine/wine /usr/lib/wine/wine.i386-elf \"\$@\"" \
            >/usr/lib/wine/wine
        chmod 755 /usr/lib/wine/wine
        apt-get clean
        rm -rf /var/lib/apt/lists/*
    '
}

make_template() {
    rm -rf "$wow_root$wow_template"
    in_root /usr/bin/env WINE="$wine_default" WINESERVER="$wineserver_default" \
        "$wow_share/testing/wine/make-prefix.sh" "$wow_template"
}

if [ "$(cat "$wow_root/.ready" 2>/dev/null)" != "$root_recipe" ]; then
    if [ -e "$wow_root" ] && grep -q " $wow_root/" /proc/mounts; then
        echo "wow64: something is mounted below $wow_root; not touching it" >&2
        exit 1
    fi
    mirror=${QUILLON_WOW64_MIRROR:-}
    if [ -z "$mirror" ] && ! mirror=$("$here/debian-archive.sh"); then
        echo "wow64: no Debian archive to make the root from: set QUILLON_WOW64_MIRROR to a Debian" \
            "mirror's root URL (one that serves trixie)" >&2
        exit 1
    fi
    echo "wow64: setting up the environment for 32-bit programs in $wow_root, once for this machine"
    echo "wow64: (a Debian trixie root from $mirror with Wine in WoW64 layout and qemu-i386: 3.3 GB,"
    echo "wow64:  about 140 s on a quiet machine, longer beside other work; its log is $log)"
    step "1/3 a Debian trixie root (debootstrap)" make_root
    step "2/3 Wine for 64-bit and 32-bit programs, and qemu-i386" install_wine
    echo "$root_recipe" >"$wow_root/.ready"
    step "3/3 the template prefix (a 64-bit prefix with its 32-bit half)" make_template
else
    echo "wow64: making the template prefix in $wow_root again (testing/wine/make-prefix.sh or wine-env.sh changed)"
    step "the template prefix (a 64-bit prefix with its 32-bit half)" make_template
fi
template_stamp >"$wow_root$wow_template/.ready"
echo "wow64: ready in $(($(date +%s) - started)) s; $(du -sxh "$wow_root" | cut -f1) in $wow_root"
