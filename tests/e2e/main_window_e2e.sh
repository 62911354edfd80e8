#!/usr/bin/env bash
# End-to-end test of the main window: the real program on a virtual X
# display under a real window manager (openbox), driven with real mouse and
# keyboard input (xdotool XTEST events), in a fresh working folder. Checks
# what a user relies on across runs: the list file's bytes, the persons
# coming back, one running copy, that a close from the desktop saves like
# the close button, that with a big list the window leaves the screen at
# once while the copy, still the running one, writes the list, and that a
# help nothing opens is told.
#
#   main_window_e2e.sh QUORVEL EXPECT_LIST
#
# QUORVEL is the executable, EXPECT_LIST the helper that encodes a list text
# into its container and decodes a list file (tests/e2e/expect_list.cpp).
set -euo pipefail

quorvel=$(realpath "$1")
list_tool=$(realpath "$2")

source "$(dirname "$0")/e2e_lib.sh"
e2e_setup qvkt-e2e
start_display 1024 768
cd "$work"

# --- 1. First run: add a person, close with the close button ------------------
step "first run: add Anna, close with the close button"
start_main
add_person 1 Anna
close_main
expect_exit_0 "$main_pid" "the first run"
expect_list "first run" "$periods" "Anna^$today"
cp "$work/Quorvel.lst" "$tmp/after_first.lst"

# --- 2. The person comes back; a second copy stops at once --------------------
step "second run: a second copy started meanwhile says it is already running"
start_main
before=$(stat -c '%i %Y.%y' "$work/Quorvel.lst")
error_log=$(dirname "$quorvel")/ErrorLog.htm
log_before=$(stat -c '%Y.%y %s' "$error_log" 2>/dev/null || true)
# With the log switch: the single-instance rule comes before it, so the only
# window is the stop box, and nothing is logged.
spawn second_copy.log "$quorvel" d
expect_stop_box "$spawned"
[ "$(stat -c '%i %Y.%y' "$work/Quorvel.lst")" = "$before" ] || fail "the second copy touched Quorvel.lst"
[ "$(stat -c '%Y.%y %s' "$error_log" 2>/dev/null || true)" = "$log_before" ] ||
    fail "the second copy wrote to $error_log"
kill -0 "$main_pid" 2>/dev/null || fail "the first copy ended with the second"
[ "$(ls -A "$work")" = "Quorvel.lst" ] || fail "the working folder holds more than the list file: $(ls -A "$work")"

step "second run: closed at once, the list is written back unchanged"
activate "$main_win"
close_main
expect_exit_0 "$main_pid" "the second run"
cmp -s "$tmp/after_first.lst" "$work/Quorvel.lst" || fail "the list read back was not written back as it was"

# --- 3. A close from the desktop saves like the close button ------------------
step "third run: add Ivan in row 2, close with Alt+F4"
start_main
add_person 2 Ivan
activate "$main_win"
xdotool key --clearmodifiers alt+F4
expect_exit_0 "$main_pid" "the third run"
expect_list "third run" "$periods" "Anna^$today" "Ivan^$today"

# --- 4. A big list: the window goes first, the list is written after ---------
# Writing a million persons takes seconds. The window leaves the screen at
# once; the process, stopped while it writes, still holds the single-copy
# lock, so a second start says so and touches nothing; let go, it writes
# the list whole and ends.
step "fourth run: a million persons, closed; a second start while the list is written"
awk -v periods="$periods" 'BEGIN {
    printf "%s", periods
    for (i = 1; i <= 1000000; i++)
        printf "\r\nPerson %d^%02d.%02d.%04d", i, i % 28 + 1, i % 12 + 1, 1920 + i % 100
}' >"$tmp/big.txt"
"$list_tool" encode <"$tmp/big.txt" >"$work/Quorvel.lst"
read_inode=$(stat -c %i "$work/Quorvel.lst")
start_main
close_main
wait_gone "$main_win" "the main window of a million persons"
kill -STOP "$main_pid" 2>/dev/null || fail "the copy had ended when its window left the screen"
[ "$(stat -c %i "$work/Quorvel.lst")" = "$read_inode" ] ||
    fail "the main window stayed on the screen until the list was written"
spawn big_second_copy.log "$quorvel"
expect_stop_box "$spawned"
[ "$(stat -c %i "$work/Quorvel.lst")" = "$read_inode" ] ||
    fail "the second copy touched Quorvel.lst"
kill -CONT "$main_pid"
expect_exit_0 "$main_pid" "the fourth run"
[ "$(stat -c %i "$work/Quorvel.lst")" != "$read_inode" ] || fail "the big list was not written"
"$list_tool" decode "$work/Quorvel.lst" | cmp -s - "$tmp/big.txt" ||
    fail "the big list was not written back as it was read"

# --- 5. The help when nothing on the desktop opens it -------------------------
# The desktop's opener is xdg-open; one that fails ends with status 3, as the
# real one does when the only browser refuses to run (as root).
mkdir "$tmp/failing" "$tmp/none"
printf '%s\n' '#!/bin/sh' "printf '%s\\n' \"\$1\" >>\"$tmp/asked\"" 'exit 3' >"$tmp/failing/xdg-open"
chmod 755 "$tmp/failing/xdg-open"
printf '%s\n' '#!/bin/sh' "PATH=$tmp/none exec \"$quorvel\"" >"$tmp/without_opener"
chmod 755 "$tmp/without_opener"

# Presses the help button; a box must say that the help did not open.
help_is_told() {
    click_main 566 13   # BTNHELP at 550,5, 32 x 16
    box=$(window_of "$main_pid") || fail "$1: the help button said nothing"
    activate "$box"
    xdotool key Escape
    wait_gone "$box" "$1: the box"
    close_main
    expect_exit_0 "$main_pid" "$1: the run"
}

step "the help button, the opener failing: a box says so"
PATH="$tmp/failing:$PATH" start_main
help_is_told "a failing opener"
grep -q "^file://" "$tmp/asked" || fail "the opener was not asked for the help page"

step "the help button, no opener at all: a box says so"
quorvel=$tmp/without_opener start_main
help_is_told "no opener"

echo "PASS"
