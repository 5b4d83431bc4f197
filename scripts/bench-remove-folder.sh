#!/usr/bin/env bash
# Times RemoveFolder under 64-bit Wine on a tree of 10,000 files in 1,000
# folders against "cmd /c rd /s /q" on an identical tree, in pairs (five by
# default) whose order alternates, and prints each pair's times and ratio
# and the median ratio.
#
#   bench-remove-folder.sh [pairs] [build folder]     (default: 5, build/x86_64)
exec "$(dirname "$0")/bench-program.sh" remove_folder_benchmark "${2:-build/x86_64}" "${1:-5}"
