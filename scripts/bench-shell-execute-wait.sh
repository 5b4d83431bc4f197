#!/usr/bin/env bash
# Runs Setup's ShellExecuteAndWait once with its real limit (a first wait and
# 600 more of 100 ms) against a program that never ends, under 64-bit Wine,
# and prints how long the call took (about 60 s) and whether the program was
# terminated.
#
#   bench-shell-execute-wait.sh [build folder]     (default: build/x86_64)
exec "$(dirname "$0")/bench-program.sh" shell_execute_and_wait_benchmark "$@"
