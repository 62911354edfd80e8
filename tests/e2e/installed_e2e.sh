#!/usr/bin/env bash
# End-to-end test of an installed program: `cmake --install` into a
# temporary prefix, then the real program from PREFIX/bin, run by the user
# the tests run as (root in CI) on a virtual X display under openbox. An
# installed program writes nothing under its prefix: with the error-log
# switch, a run-time error (a list whose header asks for more memory than
# the run may have) goes into the log in the user's data folder, and BIO/
# is made there, not beside the program. At the end the README's command
# that removes an install, run on the prefix, leaves no file in it.
#
#   installed_e2e.sh BUILD_DIR EXPECT_LIST [CMAKE]
set -euo pipefail

build=$(realpath "$1")
list_tool=$(realpath "$2")
cmake=${3:-cmake}

source "$(dirname "$0")/e2e_lib.sh"
e2e_setup qvkt-installed
prefix=$tmp/prefix

step "cmake --install into a temporary prefix"
"$cmake" --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 || fail "cmake --install failed"
quorvel=$prefix/bin/quorvel
[ -x "$quorvel" ] && [ -d "$prefix/share/quorvel-kt" ] || fail "no installed program in $prefix"
find "$prefix" | sort >"$tmp/prefix.before"

start_display 1024 768
cd "$work"
data=$XDG_DATA_HOME/quorvel-kt

# Answers the standard box titled $1, the first window of $main_pid.
answer_box() {
    local box
    box=$(window_of "$main_pid") || fail "no box titled $1"
    [ "$(xdotool getwindowname "$box")" = "$1" ] ||
        fail "the window is titled '$(xdotool getwindowname "$box")', not $1"
    activate "$box"
    xdotool key Return
    wait_gone "$box" "the box titled $1"
}

step "PREFIX/bin/quorvel d, a list it cannot hold: the error goes to the data folder's log"
# A container whose header asks for 256 MiB, with stream enough to yield
# them; the run may have 200 MB of data.
{ printf '\x00\x00\x00\x10'; head -c 30000000 /dev/zero; } >"$work/Quorvel.lst"
cp "$work/Quorvel.lst" "$tmp/damaged.lst"
spawn quorvel.log prlimit --data=200000000 "$quorvel" d
main_pid=$spawned
answer_box "Внимание"
answer_box "Program Error"
expect_exit_0 "$main_pid" "the run with the damaged list"
[ -s "$data/ErrorLog.htm" ] || fail "no ErrorLog.htm in the data folder: $(ls -A "$data" 2>&1)"
grep -q "possible compressed string corruption" "$data/ErrorLog.htm" || fail "the log lacks the error"
cmp -s "$work/Quorvel.lst" "$tmp/damaged.lst" || fail "the damaged list was changed"
rm "$work/Quorvel.lst"

step "PREFIX/bin/quorvel: add Anna, close"
start_main
add_person 1 Anna
close_main
expect_exit_0 "$main_pid" "the installed program"
expect_list "the installed program's list" "$periods" "Anna^$today"

step "BIO/ in the data folder, nothing new under the prefix"
[ -d "$data/BIO" ] || fail "no BIO/ in the data folder: $(ls -A "$data" 2>&1)"
find "$prefix" | sort >"$tmp/prefix.after"
cmp -s "$tmp/prefix.before" "$tmp/prefix.after" ||
    fail "the program wrote under its prefix: $(comm -13 "$tmp/prefix.before" "$tmp/prefix.after")"

step "the README's removal of an install leaves no file under the prefix"
readme=$(dirname "$0")/../../README.md
removal=$(awk '/^cd ~\/\.local && rm -r /{on=1} on{print} on && !/\\$/{exit}' "$readme")
[ -n "$removal" ] || fail "the README shows no removal command"
bash -euc "${removal/#cd ~\/.local/cd \"$prefix\"}" >"$tmp/removal.log" 2>&1 ||
    fail "the README's removal failed: $(cat "$tmp/removal.log")"
left=$(find "$prefix" ! -type d)
[ -z "$left" ] || fail "the README's removal left $left"

echo "PASS"
