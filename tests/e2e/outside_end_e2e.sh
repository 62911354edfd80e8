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
#   5. The X server stops taking the program's requests under an open
#      question box (tests/e2e/x_proxy.py), and the program writes.
#   6. The X server goes away under an open question box, 30 rounds
#      (QVKT_E2E_ROUNDS).
#
#   outside_end_e2e.sh QUORVEL EXPECT_LIST
set -euo pipefail

quorvel=$(realpath "$1")
list_tool=$(realpath "$2")
x_proxy=$(realpath "$(dirname "$0")/x_proxy.py")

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

# --- 5 -----------------------------------------------------------------------
# The program's connection goes through x_proxy.py, which at the signal
# stops taking its requests while the server's events still come: the
# program's next write meets a connection closed at the other end before it
# has read that end, the moment of an X server going away that raises
# SIGPIPE in the writer.
step "the X server stops taking requests under an open question box, then the program writes"
n=${#started[@]}
start_display 1024 768
real_display=$DISPLAY
spawn x_proxy.log python3 "$x_proxy" "$DISPLAY"
proxy_pid=$spawned
proxied=
for _ in $(seq 100); do
    proxied=$(head -n1 "$tmp/x_proxy.log")
    [[ "$proxied" =~ ^[0-9]+$ ]] && break
    kill -0 "$proxy_pid" 2>/dev/null || break
    sleep 0.1
done
[[ "$proxied" =~ ^[0-9]+$ ]] || fail "the X proxy did not start"
DISPLAY=:$proxied start_main
add_person 1 Sofia
click_main 410 141   # "Удалить", ButDel at 355,130: it asks first
box=$(question_box) || fail "no question box after Удалить"
window_geometry "$box" || fail "the question box went"
kill -USR1 "$proxy_pid"
# The mouse over the box's buttons: each repaint is a write.
for _ in $(seq 100); do
    kill -0 "$main_pid" 2>/dev/null || break
    xdotool mousemove $((X + 110)) $((Y + 61)) mousemove $((X + 240)) $((Y + 61))
    sleep 0.1
done
expect_exit_0 "$main_pid" "the run whose X server stopped taking its requests"
expect_list "the X server stopped taking requests" "$fields" "Anna^$today" "Ivan^$today" \
    "Olga^$today" "Petr^$today" "Sofia^$today"
kill "$proxy_pid"
kill "${started[n]}"   # this step's Xvfb

# --- 6 -----------------------------------------------------------------------
# The X server killed under an open question box, round after round: a
# race there loses a run's list now and then, so one round proves little.
rounds=${QVKT_E2E_ROUNDS:-30}
step "the X server goes away under an open question box, $rounds rounds"
kept=("Anna^$today" "Ivan^$today" "Olga^$today" "Petr^$today" "Sofia^$today")
for round in $(seq "$rounds"); do
    n=${#started[@]}
    start_display 1024 768
    xvfb_pid=${started[n]}
    start_main
    add_person 1 "R$round"
    kept+=("R$round^$today")
    click_main 410 141   # "Удалить", ButDel at 355,130: it asks first
    question_box >/dev/null || fail "round $round: no question box after Удалить"
    kill "$xvfb_pid"
    expect_exit_0 "$main_pid" "round $round: the run whose X server went away under the box"
    expect_list "round $round" "$fields" "${kept[@]}"
done

echo "PASS"
