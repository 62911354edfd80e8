#!/usr/bin/env bash
# End-to-end checks of input paths that need a real X server: one running
# copy whatever the environment of the second start, a birth date typed
# with its dots, the mouse wheel over a control that has not the focus,
# the calculation date's calendar opened from the keyboard, and a name with
# letters the list cannot keep. The real program on a virtual X display
# under openbox, driven with xdotool, in a fresh working folder; the checks
# of typed input read the list file.
#
#   mends_e2e.sh QUORVEL EXPECT_LIST
#
# QUORVEL is the executable, EXPECT_LIST the helper that encodes a list text
# into its container and decodes a list file (tests/e2e/expect_list.cpp).
set -euo pipefail

quorvel=$(realpath "$1")
list_tool=$(realpath "$2")

source "$(dirname "$0")/e2e_lib.sh"
e2e_setup qvkt-mends
start_display 1024 768
cd "$work"

# --- 1. A second start from another environment is still a second copy ------
step "a copy started without \$XDG_RUNTIME_DIR while one runs stops at once"
start_main
spawn second_copy.log env -u XDG_RUNTIME_DIR HOME="$tmp" TMPDIR="$tmp" "$quorvel"
expect_stop_box "$spawned"
kill -0 "$main_pid" 2>/dev/null || fail "the first copy ended with the second"

# --- 2. A birth date typed with its dots stays in its picker -------------------
step "a name in row 1, its birth date typed as 05.03.1990 after one click"
activate "$main_win"
type_name 1 Anna
click_main 503 77                   # the day of DateDR1 at 495,65, 90 x 24
xdotool type --delay 60 05.03.1990
press_add
close_main
expect_exit_0 "$main_pid" "the first run"
expect_list "a typed birth date" "$periods" "Anna^05.03.1990"

# --- 3. The wheel over a picker the user is not in changes nothing -------------
step "a name typed in row 1, the wheel turned over row 1's picker"
rm -f "$work/Quorvel.lst"
start_main
type_name 1 Boris
xdotool mousemove $((MX + 540)) $((MY + 77))   # over DateDR1, the focus in cboName1
xdotool click 5 click 5 click 4 click 5
press_add                                      # behind the wheel's events
close_main
expect_exit_0 "$main_pid" "the wheel run"
expect_list "the wheel" "$periods" "Boris^$today"

# --- 4. The calendar from the keyboard -----------------------------------------
step "Alt+Down and F4 in the calculation date open its calendar, Esc closes it"
start_main
click_main 440 192                  # the text of DateB at 400,180, 120 x 24
for keys in alt+Down F4; do
    xdotool key --clearmodifiers $keys
    calendar=$(window_of "$main_pid") || fail "$keys opened no calendar"
    xdotool key Escape
    wait_gone "$calendar" "after Esc, the calendar opened with $keys"
done
close_main
expect_exit_0 "$main_pid" "the calendar run"

# --- 5. Letters the list cannot keep are not taken, and the hint names them --
step "Žofie Zoë typed into row 1: Ž and ë are refused with a hint, the list gets what is shown"
rm -f "$work/Quorvel.lst"
# Ž and ë get keys of their own before the start. Otherwise xdotool maps a
# spare key to each while it types and maps it back after, and a program
# slow to read the key (a busy machine) reads it under the old mapping:
# the letter never arrives.
spare=($(xmodmap -pke | awk 'NF == 3 && $1 == "keycode" { print $2 }' | tail -n 2))
[ ${#spare[@]} -eq 2 ] || fail "no two spare key codes in the X server's key map"
xmodmap -e "keycode ${spare[0]} = Zcaron" -e "keycode ${spare[1]} = ediaeresis"
start_main
click_main 365 76                   # cboName1
move_main 100 200                   # off the field: its own tooltip stays away
xdotool type --delay 40 "Žofie Zoë"
tooltip_of "$main_pid" >/dev/null || fail "no hint for the letters the list cannot keep"
press_add
close_main
expect_exit_0 "$main_pid" "the run with Žofie"
expect_list "letters outside the list's code page" "$periods" "ofie Zo^$today"

echo "PASS"
