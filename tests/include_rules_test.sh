#!/usr/bin/env bash
# Two rules of the source tree that the include roots cannot enforce, as
# both sides of each lie in one library:
#   - gui's internals stay inside gui: only platform/gui and its tests
#     include platform/gui/internal/ (a kind of control from outside comes
#     in through platform/gui/control_kit.h);
#   - no two files of different folders include each other (a file and its
#     header count as one), so that no folder's part and another folder's
#     part depend on each other both ways.
#
#   include_rules_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"

sources() {
    find . \( -name '.git' -o -name 'build*' \) -prune -o \( -name '*.h' -o -name '*.cpp' \) -print |
        sed 's#^\./##' | sort
}

status=0

outside=$(sources | grep -v -e '^platform/gui/' -e '^tests/platform/gui/' |
    xargs grep -l '^[[:space:]]*#[[:space:]]*include[[:space:]]*"platform/gui/internal/' || true)
if [[ -n $outside ]]; then
    echo "platform/gui/internal/ included outside gui by:"
    echo "$outside"
    status=1
fi

both_ways=$(sources | xargs awk '
    /^[ \t]*#[ \t]*include[ \t]*"/ {
        to = $0; sub(/^[^"]*"/, "", to); sub(/".*$/, "", to); sub(/\.(h|cpp)$/, "", to)
        from = FILENAME; sub(/\.(h|cpp)$/, "", from)
        if (from != to) edge[from SUBSEP to] = 1
    }
    function folder(path) { sub(/\/[^\/]*$/, "", path); return path }
    END {
        for (k in edge) {
            split(k, p, SUBSEP)
            if (p[1] < p[2] && ((p[2] SUBSEP p[1]) in edge) && folder(p[1]) != folder(p[2]))
                print p[1] " and " p[2] " include each other"
        }
    }')
if [[ -n $both_ways ]]; then
    echo "$both_ways"
    status=1
fi
exit $status
