#!/usr/bin/env bash
# Builds the deliverables (build/i686/bin/Setup.exe and Launcher.exe) and
# runs the installation road in a scratch Wine prefix, once for each kind of
# earlier release: an InstallShield-based release 2.0.3 and an MSI-based
# release 2.0.4. Each time the tray program (a stand-in) runs and a stand-in
# package lies at data\409.msi beside Setup.exe; the script shows Setup's
# trace lines and what changed on the machine.
set -eu
cd "$(dirname "$0")/.."
. scripts/road-lib.sh
trap road_end EXIT

road_build

for kind in installshield msi; do
    echo
    echo "=== Installation road over an earlier $kind release ==="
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
done
