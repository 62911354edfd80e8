#!/usr/bin/env bash
# Every compilation of the build carries the project's flags (qvkt::flags:
# the warnings, and in a sanitizer build the sanitizers), as each target
# links them itself: a target that does not is a file built without them.
#
#   build_flags_test.sh COMPILE_COMMANDS_JSON FLAG...
set -euo pipefail
commands=$1
shift
[[ $# -gt 0 ]] || { echo "no flags given"; exit 1; }

# CMake writes one "command" line and then one "file" line per compilation.
awk -v flags="$*" '
    BEGIN { n = split(flags, flag, " ") }
    /^[ \t]*"command":/ { command = $0 " "; next }
    /^[ \t]*"file":/ {
        ++files
        for (i = 1; i <= n; ++i)
            if (index(command, " " flag[i] " ") == 0) {
                print "without " flag[i] ": " $2
                bad = 1
            }
    }
    END {
        if (files == 0) { print "no compilations listed"; bad = 1 }
        exit bad
    }' "$commands"
