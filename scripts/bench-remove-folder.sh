#!/usr/bin/env bash
# Times RemoveFolder under 64-bit Wine on a tree of 10,000 files in 1,000
# folders, and "cmd /c rd /s /q" on an identical tree in the same run, and
# prints both times and their ratio.
#
#   bench-remove-folder.sh [build folder]     (default: build/x86_64)
exec "$(dirname "$0")/bench-program.sh" remove_folder_benchmark "$@"
