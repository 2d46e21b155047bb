#!/usr/bin/env bash
# Runs a test program under qemu-user's emulation of the processor named, or
# says in one line why that cannot be done here and ends as skipped (77).
# Usage: sous-qemu.sh PROCESSOR PROGRAM ARGUMENTS...
set -euo pipefail
processeur=$1
shift
if ! qemu=$(command -v qemu-x86_64); then
    echo "SKIPPED: qemu-x86_64 is not installed (scripts/setup --tests installs qemu-user)"
    exit 77
fi
# a program that needs nothing of the processor: if even that cannot run,
# the emulator cannot run here at all, whatever the program under test does
if ! erreur=$("$qemu" -cpu "$processeur" /bin/true 2>&1); then
    echo "SKIPPED: qemu-x86_64 -cpu $processeur cannot run a program on this machine: ${erreur%%$'\n'*}"
    exit 77
fi
echo "== under qemu-x86_64 -cpu $processeur"
exec "$qemu" -cpu "$processeur" "$@"
