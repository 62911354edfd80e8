#!/usr/bin/env bash
# End-to-end test of the year view: the real program on a virtual X display
# under a real window manager (openbox), driven with real input (xdotool
# XTEST events). The year window is 3000 pixels wide and scrolls by moving
# the whole window to negative screen x; this reads the window's real screen
# geometry from the X server after each slider move, checks decisive pixels
# of a screenshot, and that Esc gives the main window back.
#
#   year_view_e2e.sh QUORVEL EXPECT_LIST SCREEN_PROBE
#
# EXPECT_LIST encodes the list file (expect_list.cpp); SCREEN_PROBE saves
# a screenshot and reads the colours of points (screen_probe.cpp).
set -euo pipefail

quorvel=$(realpath "$1")
list_tool=$(realpath "$2")
probe=$(realpath "$3")

source "$(dirname "$0")/e2e_lib.sh"
e2e_setup qvkt-year-e2e
# KEEP_SHOTS=FOLDER keeps the screenshots, to look at.
on_fail() { [ -n "${KEEP_SHOTS:-}" ] && cp "$tmp"/*.png "$KEEP_SHOTS"/ 2>/dev/null; }

# Starts the program in a fresh folder whose list holds one person, empties
# row 2's name and opens the year view with "На год"; sets main_pid,
# main_win, MX, MY and year_win.
open_year_view() {
    local sw=$1
    mkdir -p "$tmp/work.$sw"
    cd "$tmp/work.$sw"
    expected_file "$periods" "Anna^15.03.1980" >Quorvel.lst
    start_main
    # Row 2 without a name: cboName2 at 240,90, 250 wide.
    click_main 365 101
    xdotool key --clearmodifiers ctrl+a BackSpace
    click_main 530 231   # But4 "На год" at 475,220, 110 x 23
    year_win=$(window_of "$main_pid" 3000 530) || fail "no year window of 3000 x 530"
    expect_geometry "$year_win" "0 50 3000 530" "after DRAWBIOY"
}

# The colour "R G B" of screen points in the screenshot $1.
pixels() {
    local shot=$tmp/$1
    shift
    local point
    for point in "$@"; do
        "$probe" pixel "$shot" "${point%,*}" "${point#*,}" | tr ',' ' ' || echo none
    done
}

# Esc closes the year window; the main window then takes input again: a
# second "На год" opens the view again, and its Esc closes it again.
close_and_check_main() {
    local sw=$1
    xdotool key Escape
    wait_gone "$year_win" "after Esc, the year window"
    main_takes_input
    click_main 530 231
    year_win=$(window_of "$main_pid" 3000 530) || fail "the main window took no input after Esc"
    expect_geometry "$year_win" "0 50 3000 530" "opened again"
    xdotool key Escape
    wait_gone "$year_win" "after the second Esc, the year window"
    main_takes_input
    activate "$main_win"
    close_main
    expect_exit_0 "$main_pid" "the program"
}

same() { [ "$1" = "$2" ] || fail "$3: '$1', expected '$2'"; }

# --- 1920 x 1080 ---------------------------------------------------------------
step "1920 x 1080: open the year view with a person in row 1"
start_display 1920 1080
open_year_view 1920
# Decisive pixels (screen y = window y + 50): the window's grey, the upper
# chart's black frame at row 46 and white just inside it, and row 2's flat lines
# of the lower chart: +100 on row 281 in the emotional colour, 0 on row 361
# in the intellectual one, -100 on row 442 in the physical one (a pen of 2
# pixels covers the row and the one below).
shoot open.png 1003 96 0,0,0
mapfile -t got < <(pixels open.png 10,60 1003,96 1003,97 1003,331 1003,411 1003,492 \
    1003,332 1003,412 1003,493)
same "${got[0]}" "230 230 230" "window background"
same "${got[1]}" "0 0 0" "upper chart frame"
same "${got[2]}" "255 255 255" "upper chart inside"
[ "${got[3]}" = "0 128 0" ] || [ "${got[6]}" = "0 128 0" ] || fail "no emotional line at +100: ${got[3]} / ${got[6]}"
[ "${got[4]}" = "0 0 196" ] || [ "${got[7]}" = "0 0 196" ] || fail "no intellectual line at 0: ${got[4]} / ${got[7]}"
[ "${got[5]}" = "128 0 0" ] || [ "${got[8]}" = "128 0 0" ] || fail "no physical line at -100: ${got[5]} / ${got[8]}"

step "1920: slider moves by keyboard"
activate "$year_win"
xdotool key Right
expect_geometry "$year_win" "-20 50 3000 530" "Right from 1"
xdotool key Left
expect_geometry "$year_win" "-10 50 3000 530" "back to position 1"
xdotool key Right Right Right Right
expect_geometry "$year_win" "-50 50 3000 530" "position 5"
xdotool key End
expect_geometry "$year_win" "-1080 50 3000 530" "position 108, right edge at 1920"
# The slider stays centred on the screen: its thumb at the right end of the
# channel, x 810 .. 1110 on the screen, row 540 .. 560.
shoot end.png
xdotool key Home
expect_geometry "$year_win" "-10 50 3000 530" "Home"

step "1920: a click in the channel"
# Right of the thumb, within the slider's 300 x 20 at screen x 810, y 540:
# one page (a fifth of the range, 21 steps) towards the click.
xdotool mousemove 1080 550 click 1
expect_geometry "$year_win" "-220 50 3000 530" "a page on by a click in the channel"
# The click leaves the keyboard on the slider.
xdotool key Right
expect_geometry "$year_win" "-230 50 3000 530" "Right after the click"

step "1920: Esc closes, the main window takes input again"
close_and_check_main 1920

# --- 1280 x 800 ----------------------------------------------------------------
step "1280 x 800: the largest position puts the right edge at the screen's"
start_display 1280 800
open_year_view 1280
activate "$year_win"
xdotool key End
expect_geometry "$year_win" "-1720 50 3000 530" "position 172"
close_and_check_main 1280

[ -n "${KEEP_SHOTS:-}" ] && cp "$tmp"/*.png "$KEEP_SHOTS"/
echo "PASS"
