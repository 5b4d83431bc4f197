# Shared by scripts/run.sh and scripts/bench-setup.sh: the installation road
# in a scratch Wine prefix. Source it from the repository's root.
#
#   road_build                  builds the deliverables ($ROAD_I686_BUILD) and
#                               the Setup, stand-in, road tool and packages of
#                               the test build $ROAD_BUILD (preset $ROAD_PRESET)
#   road_begin <kind>           a fresh scratch prefix seeded with an earlier
#                               release of that kind (installshield or msi),
#                               its tray program running, and Setup beside the
#                               new package at C:\road\Setup.exe
#   road_state                  what the road works on, as the road tool sees it
#   road_setup [arguments]      runs Setup under a debugger: its trace lines,
#                               exit code and run time
#   road_wait_package           waits until the new package has installed
#   road_end                    stops the prefix's server, deletes the prefix
#   road_show <kind>            the whole road over that kind of release:
#                               the state before, Setup's trace lines, the
#                               state after and what changed
#
# By default the road runs the x86_64 test build of Setup under 64-bit Wine.
# With ROAD_PRESET=i686-tests and ROAD_BUILD=build/i686-tests it runs the
# shipped i686 Setup.exe with the i686 helpers: inside the environment for
# 32-bit programs (testing/wow64/wow64-run.sh), which hands over a fresh
# prefix of its own (ROAD_GIVEN_PREFIX=1: the road uses $WINEPREFIX as it
# is and leaves it to its owner).

. testing/wine/wine-env.sh
ROAD_I686_BUILD=${ROAD_I686_BUILD:-build/i686}
ROAD_PRESET=${ROAD_PRESET:-x86_64}
ROAD_BUILD=${ROAD_BUILD:-build/x86_64}
ROAD_GIVEN_PREFIX=${ROAD_GIVEN_PREFIX:-}
ROAD_PREFIX=""

road_build() {
    scripts/install-deps.sh
    cmake --preset i686 -B "$ROAD_I686_BUILD" >/dev/null
    cmake --build "$ROAD_I686_BUILD" -j "$(nproc)"
    cmake --preset "$ROAD_PRESET" -B "$ROAD_BUILD" -DQUILLON_SHIPPED_PROGRAMS="$PWD/$ROAD_I686_BUILD/bin" >/dev/null
    cmake --build "$ROAD_BUILD" -j "$(nproc)" --target Setup stand_in road_tool setup_road_packages
}

# Runs a Windows program of the prefix; its console output without CRs.
# The output goes through a file, not a pipe: the programs it starts (the
# tray program, the package) inherit the output and would hold a pipe open.
road_wine() {
    local out status=0
    out=$(mktemp)
    "$WINE" "$@" >"$out" 2>/dev/null </dev/null || status=$?
    tr -d '\r' <"$out"
    rm -f "$out"
    return $status
}
road_tool() { road_wine 'C:\road\road_tool.exe' "$@"; }

road_begin() {
    local kind=$1 bin="$ROAD_BUILD/bin"
    if [ -n "$ROAD_GIVEN_PREFIX" ]; then
        ROAD_PREFIX=$WINEPREFIX
    else
        testing/wine/make-prefix.sh "$PWD/$ROAD_BUILD/wine-template" || { echo "road: no template prefix" >&2; return 1; }
        ROAD_PREFIX=$(mktemp -d "${TMPDIR:-/tmp}/road-prefix.XXXXXX")
        cp -a "$ROAD_BUILD/wine-template/." "$ROAD_PREFIX/"
    fi
    # No menu builder: the shortcut of the earlier release must not reach the
    # host's own menus.
    wine_use_prefix "$ROAD_PREFIX"
    "$WINESERVER" -p

    local road="$ROAD_PREFIX/drive_c/road"
    mkdir -p "$road/data"
    cp "$bin/Setup.exe" "$bin/road_tool.exe" "$bin/stand_in.exe" "$bin/EarlierMsiRelease.msi" "$road/"
    cp "$bin/NewPackage.msi" "$road/data/409.msi"

    local tray
    case $kind in
    installshield | msi)
        # The road tool knows where a release of its own bitness lies.
        tray=$(road_tool "seed-$kind") || return 1
        ;;
    *)
        echo "road: unknown kind $kind" >&2
        return 1
        ;;
    esac
    road_tool start-tray "$tray"
}

road_state() { road_tool state; }
road_setup() { road_tool run 'C:\road\Setup.exe' "$@"; }
road_wait_package() { road_tool wait-package 120; }

road_end() {
    [ -n "$ROAD_PREFIX" ] || return 0
    wine_stop "$ROAD_PREFIX"
    [ -n "$ROAD_GIVEN_PREFIX" ] || rm -rf "$ROAD_PREFIX"
    ROAD_PREFIX=""
    unset WINEPREFIX
}

road_show() {
    local kind=$1 before after
    road_begin "$kind"
    before=$(road_state)
    echo "--- before"
    echo "$before"
    echo "--- Setup.exe /qn: trace lines"
    road_setup /qn
    road_wait_package || true
    after=$(road_state)
    echo "--- after"
    echo "$after"
    echo "--- what changed (- gone, + new)"
    diff <(echo "$before") <(echo "$after") | sed -n 's/^< /- /p; s/^> /+ /p' || true
    road_end
}
