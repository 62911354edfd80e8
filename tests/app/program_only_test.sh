#!/usr/bin/env bash
# app/ holds the program only: every object file of the program's library
# is linked into the executable. A static library lends the linker only the
# objects something calls, so an object missing from the executable is a
# routine the program never calls, which belongs in a library of its own.
# An object counts as linked when one of its own (not weak) symbols is
# defined in the executable.
#
#   program_only_test.sh LIBRARY EXECUTABLE
set -euo pipefail
library=$1 program=$2

program_symbols=$(mktemp)
trap 'rm -f "$program_symbols"' EXIT
nm --defined-only "$program" | awk '{print $NF}' | sort -u >"$program_symbols"

# Each member's own symbols, as "member symbol" lines.
members=$(nm -A --defined-only --extern-only "$library" |
    awk '$2 ~ /^[TDBR]$/ {n = split($1, part, ":"); print part[n - 1], $3}')

status=0
while read -r member; do
    if ! awk -v m="$member" '$1 == m {print $2}' <<<"$members" | sort -u |
        comm -12 - "$program_symbols" | grep -q .; then
        echo "$member of $(basename "$library") is not part of $(basename "$program")"
        status=1
    fi
done < <(ar t "$library")
exit $status
