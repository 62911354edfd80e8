#!/usr/bin/env bash
# Two rules of the source tree that the include roots cannot enforce, as
# both sides of a breach may lie in one library:
#   - gui's internals stay inside gui: only platform/gui and its tests
#     include platform/gui/internal/ (a kind of control from outside comes
#     in through platform/gui/control_kit.h);
#   - the folders depend on each other without a cycle: no chain of
#     includes, however long, leads from a folder through others back to
#     itself (a subfolder counts as a folder of its own).
# Each rule is first shown to catch a breach planted in a copy of the tree;
# then the tree itself is checked.
#
#   include_rules_test.sh SOURCE_DIR
set -euo pipefail
export LC_ALL=C  # tsort's messages and the order of names as this script reads them
source_dir=$(cd "$1" && pwd)

# The sources of a tree, relative to it.
sources() {
    (cd "$1" && find . \( -name '.git' -o -name 'build*' \) -prune -o \
        \( -name '*.h' -o -name '*.cpp' \) -print | sed 's#^\./##' | sort)
}

# "from-folder to-folder from-file to-file" for every include of one of the
# tree's own files by a file of another folder.
folder_edges() {
    local list
    list=$(mktemp)
    sources "$1" >"$list"
    (cd "$1" && xargs awk -v list="$list" '
        function folder(path) {
            if (path !~ /\//) return "."
            sub(/\/[^\/]*$/, "", path)
            return path
        }
        BEGIN { while ((getline f < list) > 0) own[f] = 1 }
        /^[ \t]*#[ \t]*include[ \t]*"/ {
            to = $0; sub(/^[^"]*"/, "", to); sub(/".*$/, "", to)
            if ((to in own) && folder(FILENAME) != folder(to))
                print folder(FILENAME), folder(to), FILENAME, to
        }' <"$list")
    rm -f "$list"
}

# Prints every breach of the rules in the tree; fails when there is one.
check() {
    local tree=$1 status=0 edges outside loops
    outside=$(cd "$tree" && sources . | grep -v -e '^platform/gui/' -e '^tests/platform/gui/' |
        xargs grep -l '^[[:space:]]*#[[:space:]]*include[[:space:]]*"platform/gui/internal/' || true)
    if [[ -n $outside ]]; then
        echo "platform/gui/internal/ included outside gui by:"
        echo "$outside"
        status=1
    fi

    edges=$(folder_edges "$tree")
    # tsort names the folders of each cycle it finds, in the cycle's order.
    loops=$(awk '{ print $1, $2 }' <<<"$edges" | sort -u | tsort 2>&1 >/dev/null |
        awk '/input contains a loop/ { if (cycle != "") print cycle; cycle = ""; next }
             { sub(/^tsort: /, ""); cycle = cycle == "" ? $0 : cycle " " $0 }
             END { if (cycle != "") print cycle }')
    while read -r -a cycle; do
        [[ ${#cycle[@]} -gt 0 ]] || continue
        # Told from its first folder by name, so that a cycle reads the same
        # wherever tsort entered it.
        local first=0 i path
        for ((i = 1; i < ${#cycle[@]}; i++)); do
            if [[ ${cycle[i]} < ${cycle[first]} ]]; then first=$i; fi
        done
        cycle=("${cycle[@]:first}" "${cycle[@]:0:first}")
        printf -v path '%s -> ' "${cycle[@]}"
        echo "the folders depend on each other in a cycle: $path${cycle[0]}"
        for ((i = 0; i < ${#cycle[@]}; i++)); do
            local from=${cycle[i]} to=${cycle[(i + 1) % ${#cycle[@]}]}
            awk -v from="$from" -v to="$to" '$1 == from && $2 == to { print "  " $3 " includes " $4 }' <<<"$edges"
        done
        status=1
    done <<<"$loops"
    return $status
}

# A copy of the tree's sources with one include added to a file; the check
# must fail on it and report each of the expected lines.
expect_breach() {
    local file=$1 include=$2 copy out expected
    shift 2
    copy=$(mktemp -d)
    sources "$source_dir" | (cd "$source_dir" && tar -cf - -T -) | tar -xf - -C "$copy"
    printf '#include "%s"\n' "$include" >>"$copy/$file"
    if out=$(check "$copy"); then
        echo "FAIL: a planted include of $include in $file passes the check"
        rm -rf "$copy"
        return 1
    fi
    rm -rf "$copy"
    for expected in "$@"; do
        if ! grep -qxF -- "$expected" <<<"$out"; then
            echo "FAIL: a planted include of $include in $file is not reported as: $expected"
            echo "$out"
            return 1
        fi
    done
}

status=0
# Two folders, through two different pairs of files.
expect_breach values/date.cpp persons/list_file.h \
    "the folders depend on each other in a cycle: persons -> values -> persons" \
    "  values/date.cpp includes persons/list_file.h" || status=1
# Three folders: extras includes gui and gui draw, so that an include of
# extras from draw closes a ring in which no two folders include each other.
expect_breach platform/draw/draw_list.cpp platform/extras/menus.h \
    "the folders depend on each other in a cycle: platform/draw -> platform/extras -> platform/gui -> platform/draw" \
    "  platform/draw/draw_list.cpp includes platform/extras/menus.h" || status=1
# gui's internals from outside gui.
expect_breach platform/extras/menus.cpp platform/gui/internal/window.h \
    "platform/extras/menus.cpp" || status=1

check "$source_dir" || status=1
exit $status
