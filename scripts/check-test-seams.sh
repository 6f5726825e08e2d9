#!/usr/bin/env bash
# The program carries nothing that only tests use to break it: no fault
# injection of its file writer or saves, no hook a test ends the process
# at, no switch of the tests' slow drive. Those are the tests' own
# (tests/support/filefaults.*, tests/shims/), built apart from the program.
# Reads the program's symbols and texts, and the sources when given; fails
# naming what it found.
#   check-test-seams.sh <program> [<source root>]
set -u
program=$1
root=${2:-}
[ -f "$program" ] || { echo "No program at $program"; exit 2; }
seams='inject|beforereplace|renamehook|WriteStage|SLOWFLUSH'
failed=0
if found=$(nm -C "$program" | grep -iE "$seams"); then
    echo "Test seams in the symbols of $program:"
    echo "$found" | head -20
    failed=1
fi
if found=$(strings "$program" | grep -E 'ZORVA97_SLOWFLUSH|ZORVA_SLOWDRIVE'); then
    echo "Switches of the tests' slow drive in $program:"
    echo "$found" | head -20
    failed=1
fi
if [ -n "$root" ]; then
    [ -d "$root/src" ] || { echo "No src/ at $root"; exit 2; }
    if found=$(grep -rniE "$seams" "$root/src"); then
        echo "Test seams in the sources:"
        echo "$found" | head -20
        failed=1
    fi
fi
exit $failed
