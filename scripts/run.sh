#!/usr/bin/env bash
# Builds the deliverables (build/i686/bin/Setup.exe and Launcher.exe) and
# runs the installation road in a scratch Wine prefix, once for each kind of
# earlier release: an InstallShield-based release 2.0.3 and an MSI-based
# release 2.0.4. Each time the tray program (a stand-in) runs and a stand-in
# package lies at data\409.msi beside Setup.exe; the script shows Setup's
# trace lines and what changed on the machine.
#
# The road runs the shipped 32-bit Setup.exe as on 64-bit Windows, in the
# environment for 32-bit programs (testing/wow64; set up the first time,
# which takes a few minutes), with the earlier releases where 32-bit
# releases lie: the 32-bit registry view and Program Files (x86). Where that
# environment cannot be made, the road runs the x86_64 test build of Setup
# under 64-bit Wine instead, and says so.
set -eu
cd "$(dirname "$0")/.."
. scripts/road-lib.sh

wow64_reason=""
if ! testing/wow64/make-environment.sh; then
    wow64_reason="it could not be set up"
elif ! testing/wow64/wow64-run.sh true; then
    wow64_reason="programs cannot be run in it here"
fi

if [ -z "$wow64_reason" ]; then
    export ROAD_PRESET=i686-tests ROAD_BUILD=build/i686-tests ROAD_GIVEN_PREFIX=1
    road_build
    # The test build takes the shipped program, never a build of its own.
    cmp -s "$ROAD_I686_BUILD/bin/Setup.exe" "$ROAD_BUILD/bin/Setup.exe" ||
        { echo "run: $ROAD_BUILD/bin/Setup.exe is not the shipped one" >&2; exit 1; }
    for kind in installshield msi; do
        echo
        echo "=== Installation road over an earlier $kind release"
        echo "=== (the shipped 32-bit $ROAD_I686_BUILD/bin/Setup.exe on 64-bit Wine, in a fresh prefix)"
        testing/wow64/wow64-run.sh /bin/bash -c '. scripts/road-lib.sh && road_show "$1"' road "$kind"
    done
    exit 0
fi

echo "run: the environment for 32-bit programs is not available ($wow64_reason);" \
    "the road runs the x86_64 test build of Setup under 64-bit Wine instead" >&2
trap road_end EXIT
road_build
for kind in installshield msi; do
    echo
    echo "=== Installation road over an earlier $kind release (the x86_64 test build of Setup)"
    road_show "$kind"
done
