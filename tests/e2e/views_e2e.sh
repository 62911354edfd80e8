#!/usr/bin/env bash
# End-to-end test of the day, month and compatibility views: the real
# program on a virtual X display under a real window manager (openbox),
# driven with real mouse and keyboard input (xdotool). With Anna in row 1
# and Ivan in row 2 each view is opened with its button; its window's real
# position and size and a few decisive pixels of a screenshot are checked,
# Esc closes it and the main window takes input again. With both rows empty
# a view only tells why and opens nothing.
#
#   views_e2e.sh QUORVEL EXPECT_LIST SCREEN_PROBE
#
# SCREEN_PROBE takes the screenshots and reads their pixels
# (tests/e2e/screen_probe.cpp).
set -euo pipefail

quorvel=$(realpath "$1")
list_tool=$(realpath "$2")
probe=$(realpath "$3")

source "$(dirname "$0")/e2e_lib.sh"
e2e_setup qvkt-views-e2e
# QVKT_E2E_KEEP=FILE keeps the last screenshot of a failed run.
on_fail() { [ -f "$tmp/shot.png" ] && [ -n "${QVKT_E2E_KEEP:-}" ] && cp "$tmp/shot.png" "$QVKT_E2E_KEEP"; }
start_display 1024 768
cd "$work"

# --- Helpers -----------------------------------------------------------------

# The visible windows of the program other than the main window; its
# tooltips, such as the link's while main_takes_input hovers it, do not count.
other_windows() {
    program_windows "$main_pid" | grep -vx "$main_win" || true
}

# The colour of screen pixel $1,$2 of the last screenshot as "r,g,b".
pixel() { "$probe" pixel "$tmp/shot.png" "$1" "$2"; }
expect_pixel() {
    local got
    got=$(pixel "$1" "$2")
    [ "$got" = "$3" ] || fail "$4: pixel $1,$2 is $got, not $3"
}

# How many pixels of colour $5 (r,g,b) the rectangle $1,$2 of $3 x $4 holds.
count_colour() { "$probe" count "$tmp/shot.png" "$1" "$2" "$3" "$4" "$5"; }

# Presses Esc in the view window $1 and checks that it goes and that the
# main window is active and takes input again: the focused name list
# accepts typing.
close_view() {
    local view=$1
    xdotool key --clearmodifiers Escape
    wait_gone "$view" "after Esc, the view"
    activate "$main_win"
    [ "$(xdotool getactivewindow)" = "$main_win" ] || fail "the main window is not active"
}

# --- The list file: two persons ------------------------------------------------
expected_file "$periods" "Anna^01.01.2000" "Ivan^24.01.2000" >"$work/Quorvel.lst"
start_main

# Row 2 picks the second person: the name list's Down arrow selects the
# next entry and its birth date follows.
click_main 365 101          # cboName2 at 240,90, 250 wide
xdotool key --clearmodifiers Down

# --- Day view --------------------------------------------------------------------
step "day view: 800 x 500 at the main window's position - 50, outline, bars"
click_main 290 231          # But2 at 235,220, 110 x 23
view=$(window_of "$main_pid" 800 500) || fail "no day window of 800 x 500"
eval "$(xdotool getwindowgeometry --shell "$view")"
[ "$X" -eq $((MX - 50)) ] && [ "$Y" -eq $((MY - 50)) ] ||
    fail "day window at $X,$Y, not $((MX - 50)),$((MY - 50))"
shoot shot.png "$X" "$Y" 140,140,140
for p in "0 0" "799 0" "0 499" "799 499" "400 499" "799 250"; do
    set -- $p
    expect_pixel $((X + $1)) $((Y + $2)) 140,140,140 "day outline"
done
# The gradient bars start in the light colours at their left columns.
for c in 0,255,0 128,128,255 255,128,128; do
    n=$(count_colour $((X + 10)) $((Y + 25)) 800 425 "$c")
    [ "$n" -gt 20 ] || fail "day chart: only $n pixels of $c"
done
close_view "$view"

# --- Month view ------------------------------------------------------------------
step "month view: 800 x 500, outline, six curves"
click_main 410 231          # But3 at 355,220
view=$(window_of "$main_pid" 800 500) || fail "no month window of 800 x 500"
eval "$(xdotool getwindowgeometry --shell "$view")"
[ "$X" -eq $((MX - 50)) ] && [ "$Y" -eq $((MY - 50)) ] || fail "month window at $X,$Y"
shoot shot.png "$X" "$Y" 140,140,140
for p in "0 0" "799 0" "0 499" "799 499"; do
    set -- $p
    expect_pixel $((X + $1)) $((Y + $2)) 140,140,140 "month outline"
done
# Curves 3 pixels wide over a month: person 1 dark, person 2 light.
for c in 0,128,0 0,0,196 128,0,0 0,255,0 128,128,255 255,128,128; do
    n=$(count_colour $((X + 10)) $((Y + 25)) 800 425 "$c")
    [ "$n" -gt 300 ] || fail "month chart: only $n pixels of $c"
done
close_view "$view"

# --- Compatibility view ----------------------------------------------------------
step "compatibility view: 600 x 350 at the main window's position + 12,10, bars"
click_main 530 141          # ButSovm at 475,130
view=$(window_of "$main_pid" 600 350) || fail "no compatibility window of 600 x 350"
eval "$(xdotool getwindowgeometry --shell "$view")"
[ "$X" -eq $((MX + 12)) ] && [ "$Y" -eq $((MY + 10)) ] || fail "compatibility window at $X,$Y"
shoot shot.png "$X" "$Y" 140,140,140
for p in "0 0" "599 0" "0 349" "599 349"; do
    set -- $p
    expect_pixel $((X + $1)) $((Y + $2)) 140,140,140 "compatibility outline"
done
expect_pixel $((X + 30)) $((Y + 200)) 128,128,128 "bar frame"
# 01.01.2000 and 24.01.2000: fills of 175, 90, 242 and 167 pixels from x 300.
fills=(175 90 242 167)
rows=(176 211 246 296)
darks=(0,128,0 0,0,196 128,0,0 128,128,128)
lights=(0,255,0 128,128,255 255,128,128 196,196,196)
for k in 0 1 2 3; do
    expect_pixel $((X + 300)) $((Y + rows[k])) "${darks[k]}" "bar $k fill start"
    expect_pixel $((X + 299 + fills[k])) $((Y + rows[k])) "${darks[k]}" "bar $k fill end"
    expect_pixel $((X + 300 + fills[k])) $((Y + rows[k])) "${lights[k]}" "bar $k strip"
done
close_view "$view"

# --- Both rows empty ---------------------------------------------------------------
step "both rows empty: the day and compatibility views tell why and open no window"
for y in 76 101; do
    click_main 365 $y
    xdotool key --clearmodifiers ctrl+a BackSpace
done
for button in "290 231" "530 141"; do
    set -- $button
    click_main "$1" "$2"
    box=
    for _ in $(seq 100); do
        box=$(other_windows | head -n1)
        [ -n "$box" ] && break
        sleep 0.1
    done
    [ -n "$box" ] || fail "no message box for empty rows"
    window_geometry "$box" || fail "the message box for empty rows went at once"
    [ "$WIDTH" != 800 ] && [ "$WIDTH" != 600 ] || fail "a view opened with empty rows"
    activate "$box"
    xdotool key --clearmodifiers Escape   # the box's close key
    for _ in $(seq 100); do [ -z "$(other_windows)" ] && break; sleep 0.1; done
    [ -z "$(other_windows)" ] || fail "a window stayed open after the message"
    # A view opened behind the message would hold the main window.
    main_takes_input
    [ -z "$(other_windows)" ] || fail "a view opened after the message"
done

activate "$main_win"
xdotool key --clearmodifiers alt+F4
expect_exit_0 "$main_pid" "the program"
echo "PASS"
