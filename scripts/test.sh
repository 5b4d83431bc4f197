#!/usr/bin/env bash
# Installs what is missing, builds the deliverables (i686) and the test build
# (x86_64), checks the deliverables' PE headers and imports, and runs every
# test under 64-bit Wine.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
cmake --preset i686 -DQUILLON_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build --preset i686 -j "$jobs"
scripts/check-deliverables.sh build/i686/bin/*.exe

cmake --preset x86_64 -DQUILLON_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build --preset x86_64 -j "$jobs"
ctest --preset x86_64 -j "$jobs"
