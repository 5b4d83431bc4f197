#!/usr/bin/env bash
# Installs what is missing, builds the deliverables (i686) and checks their
# PE headers and imports, builds the x86_64 test build and runs every test
# under 64-bit Wine; then sets up, once per machine, the environment for
# 32-bit programs (testing/wow64) and runs every test again in the i686
# test build, with the very Setup.exe and Launcher.exe that were checked,
# as 32-bit programs on 64-bit Wine.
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

testing/wow64/make-environment.sh
cmake --preset i686-tests -DQUILLON_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build --preset i686-tests -j "$jobs"
ctest --preset i686-tests -j "$jobs"
