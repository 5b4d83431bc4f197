#!/usr/bin/env bash
# Benchmark (not a test): the sizes of the stripped i686 deliverables against
# their budgets, and the time of the installation road under Wine for each
# kind of earlier release: Setup's own run, and the whole road until the new
# package has installed.
#
# The budgets (Setup.exe 44 KB, Launcher.exe 24 KB) lie close above what the
# shipped build makes of the programs, so that a program that lost its size
# flags or grew without need shows as OVER.
#
#   bench-setup.sh [runs per kind, default 3]
set -eu
cd "$(dirname "$0")/.."
. scripts/road-lib.sh
trap road_end EXIT
runs=${1:-3}

road_build >/dev/null

echo "Sizes (stripped, i686):"
strip=i686-w64-mingw32-strip
for entry in Setup:44 Launcher:24; do
    name=${entry%%:*} budget=${entry##*:}
    exe=$ROAD_I686_BUILD/bin/$name.exe
    if [ ! -f "$exe" ]; then
        echo "  $name.exe: not built"
        continue
    fi
    copy=$(mktemp)
    "$strip" -o "$copy" "$exe"
    size=$(stat -c %s "$copy")
    rm -f "$copy"
    verdict=$([ "$size" -le $((budget * 1024)) ] && echo "within" || echo "OVER")
    kb=$(awk -v s="$size" 'BEGIN { printf "%.1f", s / 1024 }')
    printf "  %-13s %7d bytes (%s KB), budget %d KB: %s\n" "$name.exe" "$size" "$kb" "$budget" "$verdict"
done

now_ms() { date +%s%3N; }

echo
echo "Installation road under Wine (ms; the x86_64 Setup, $runs runs per kind):"
for kind in installshield msi; do
    for ((i = 1; i <= runs; i++)); do
        road_begin "$kind" >/dev/null
        start=$(now_ms)
        out=$(road_setup /qn)
        setup_end=$(now_ms)
        road_wait_package >/dev/null || echo "  (the package did not finish)"
        end=$(now_ms)
        ran=$(sed -n 's/^ran for: \([0-9]*\) ms/\1/p' <<<"$out")
        printf "  %-13s run %d: Setup ran %5d ms (%5d ms with its start), whole road %5d ms\n" "$kind" "$i" \
            "$ran" $((setup_end - start)) $((end - start))
        road_end
    done
done
