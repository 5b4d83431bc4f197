#!/usr/bin/env bash
# Builds one benchmark program of the x86_64 build and runs it under 64-bit
# Wine in a scratch prefix of its own, copied from the test template and
# removed afterwards.
#
#   bench-program.sh <target> [build folder [program arguments...]]
#                                               (default: build/x86_64)
set -eu
cd "$(dirname "$0")/.."
. testing/wine/wine-env.sh
target=$1
build=${2:-build/x86_64}
shift $(($# < 2 ? $# : 2))

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake --preset x86_64 -B "$build" >/dev/null
fi
cmake --build "$build" --target "$target" >/dev/null
program="$(cd "$build" && pwd)/bin/$target.exe"
template="$(cd "$build" && pwd)/wine-template"
testing/wine/make-prefix.sh "$template" || { echo "bench: cannot create the template prefix" >&2; exit 1; }

prefix=$(mktemp -d "${TMPDIR:-/tmp}/bench-$target.XXXXXX")
cleanup() {
    wine_stop "$prefix"
    rm -rf "$prefix"
}
trap cleanup EXIT
cp -a "$template/." "$prefix/"

wine_use_prefix "$prefix"
wine_run_test "" "$program" "$@"
