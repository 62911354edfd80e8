#!/usr/bin/env bash
# End-to-end test of the ends of a run that do not pass through the main
# window's close: the real program on a virtual X display under openbox,
# driven with xdotool, ended by the system or by its X server going away.
# Each end writes the list as the close does, then the program ends with
# exit code 0.
#   1. SIGTERM (the desktop's logout, kill) after a person was added.
#   2. SIGHUP after the periods' "Занести": the period fields are written.
#   3. SIGTERM while a message box runs its own loop.
#   4. The X server goes away.
#
#   outside_end_e2e.sh QUORVEL EXPECT_LIST
set -euo pipefail

quorvel=$(realpath "$1")
list_tool=$(realpath "$2")

source "$(dirname "$0")/e2e_lib.sh"
e2e_setup qvkt-outside-end
start_display 1024 768
xvfb_pid=${started[0]}
cd "$work"

fields='28.42612500^33.16381200^23.68843700'

# --- 1 -----------------------------------------------------------------------
step "SIGTERM after Anna was added"
start_main
add_person 1 Anna
kill -TERM "$main_pid"
expect_exit_0 "$main_pid" "the run ended by SIGTERM"
expect_list "SIGTERM" "$periods" "Anna^$today"

# --- 2 -----------------------------------------------------------------------
step "SIGHUP after the periods' Занести was pressed and Ivan added"
start_main
click_main 530 331   # the periods' "Занести", But_3 at 475,320, 110 x 23
add_person 2 Ivan    # its box shows once the click before it has been taken
kill -HUP "$main_pid"
expect_exit_0 "$main_pid" "the run ended by SIGHUP"
expect_list "SIGHUP" "$fields" "Anna^$today" "Ivan^$today"

# --- 3 -----------------------------------------------------------------------
step "SIGTERM while the message box of a refused day chart is open"
start_main
add_person 1 Olga
click_main 290 231   # "На день", But2 at 235,220: Olga, born today, is refused
window_of "$main_pid" >/dev/null || fail "no message box for the refused day chart"
kill -TERM "$main_pid"
expect_exit_0 "$main_pid" "the run ended by SIGTERM over a message box"
expect_list "SIGTERM over a message box" "$fields" "Anna^$today" "Ivan^$today" "Olga^$today"

# --- 4 -----------------------------------------------------------------------
step "the X server goes away after Petr was added"
start_main
add_person 1 Petr
kill "$xvfb_pid"
expect_exit_0 "$main_pid" "the run whose X server went away"
expect_list "the X server gone" "$fields" "Anna^$today" "Ivan^$today" "Olga^$today" "Petr^$today"

echo "PASS"
