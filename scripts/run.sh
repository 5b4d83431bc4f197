#!/usr/bin/env bash
# Builds the deliverables (build/i686/bin/Setup.exe and Launcher.exe).
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset i686 >/dev/null
cmake --build --preset i686 -j "$(nproc)"
