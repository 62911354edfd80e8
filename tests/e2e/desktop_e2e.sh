#!/usr/bin/env bash
# End-to-end test of the program as a desktop's window manager and screen
# see it: the real program on a virtual X display under openbox, driven with
# xdotool.
# 1. A view is modal for the window manager: a click on the main window's
#    strip below the compatibility view leaves the keyboard with the view,
#    so Esc still closes it; the disabled main window's link label does not
#    turn red under the mouse meanwhile. A full screen that the window
#    manager grants the fixed-size main window is given back: the window
#    keeps its size and place.
# 2. The desktop's scale: at QT_SCALE_FACTOR 2 and at Xft.dpi 192 the main
#    window is 1240 x 820 on the screen, centred, its birth dates whole and
#    twice as wide as at scale 1 (fonts at the logical 96 dpi); the year
#    window's slider moves it 10 logical pixels a step; Alt+S in the day
#    view saves an image of its logical 800 x 500. With Qt's scaling
#    turned off at Xft.dpi 192, the window and its dates are as at scale 1:
#    the toolkit's arrows too are drawn at 96 dpi.
#
#   desktop_e2e.sh QUORVEL EXPECT_LIST SCREEN_PROBE
set -euo pipefail

src=$(realpath "$1")
list_tool=$(realpath "$2")
probe=$(realpath "$3")
for tool in identify wmctrl; do
    command -v $tool >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

source "$(dirname "$0")/e2e_lib.sh"
e2e_setup qvkt-desktop-e2e
# Nothing of the user's: a home and data folders of the run's own.
export HOME=$tmp/home XDG_DATA_HOME=$tmp/home/data XDG_CONFIG_HOME=$tmp/home/config
mkdir -p "$HOME"
# A copy of its own, so that the saves go to $work/BIO.
cp "$src" "$work/quorvel"
quorvel=$work/quorvel
# QVKT_E2E_KEEP=FOLDER keeps the screenshots, to look at.
on_fail() { [ -n "${QVKT_E2E_KEEP:-}" ] && cp "$tmp"/*.png "$QVKT_E2E_KEEP"/ 2>/dev/null; }
cd "$work"
expected_file "$periods" "Anna^15.03.1990" "Ivan^24.01.2000" >"$work/Quorvel.lst"

# The width in pixels of the black text of a birth-date picker, the picker
# at screen x $2, y $3, $4 x $5 pixels, in the screenshot $1: the columns
# from the first to the last that hold a black pixel.
text_width() {
    "$probe" extent "$tmp/$1" "$2" "$3" "$4" "$5" 0,0,0 | awk '{print $3 - $1 + 1}'
}

# --- 1. A modal view keeps the keyboard ------------------------------------------
start_display 1024 768
start_main
shoot scale1.png $((MX + 210)) $((MY + 35)) 140,140,140   # the persons group's frame
# DateDR1 at 495,65, 90 x 24; its text left of the arrows.
width1=$(text_width scale1.png $((MX + 495)) $((MY + 65)) 70 24)
[ "$width1" -gt 50 ] || fail "the birth date at scale 1 is $width1 pixels wide"

step "compatibility view open: a click on the main window below it, then Esc"
click_main 530 141                  # ButSovm at 475,130
view=$(window_of "$main_pid" 600 350) || fail "no compatibility window of 600 x 350"
eval "$(xdotool getwindowgeometry --shell "$view")"
shoot view.png "$X" "$Y" 140,140,140   # its outline: the view runs
wait_for "the view did not take the keyboard" test "$(xdotool getactivewindow)" = "$view"
# The view covers the main window down to row 360 of it; "Сброс" (475,349,
# 110 x 23) shows below, and the link label lblWWW at 450,395.
click_main 530 367
xdotool mousemove $((MX + 470)) $((MY + 401))
shoot hover.png
red=$("$probe" count "$tmp/hover.png" $((MX + 450)) $((MY + 395)) 160 14 255,0,0)
link=$("$probe" count "$tmp/hover.png" $((MX + 450)) $((MY + 395)) 160 14 128,0,0)
[ "$red" -eq 0 ] && [ "$link" -gt 20 ] ||
    fail "the disabled main window's link turned red under the mouse ($red red, $link dark red pixels)"
xdotool key --clearmodifiers Escape
wait_gone "$view" "after a click on the main window and Esc, the view"

step "a full screen asked of the window manager: the main window keeps its size and place"
# Openbox offers a full screen to every normal window; in one request with
# it, "above" shows when the window manager has granted both.
wmctrl -i -r "$main_win" -b add,fullscreen,above
wait_for "the window manager did not take the request" sh -c "xprop -id $main_win _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE"
wait_for "the main window stayed full screen" sh -c "! xprop -id $main_win _NET_WM_STATE | grep -q FULLSCREEN"
expect_geometry "$main_win" "$MX $MY 620 410" "after the full-screen request"
wmctrl -i -r "$main_win" -b remove,above
activate "$main_win"
close_main
expect_exit_0 "$main_pid" "the program at scale 1"

# --- 2. The desktop's scale --------------------------------------------------------
# Starts the program on a 2560 x 1600 screen that Qt scales by 2: the main
# window is 1240 x 820 and centred; its birth date is whole, twice as wide as
# at scale 1.
check_scaled_main() {
    local what=$1 w
    spawn "quorvel.$what.log" "$quorvel"
    main_pid=$spawned
    main_win=$(window_of "$main_pid" 1240 820) || fail "$what: no main window of 1240 x 820"
    eval "$(xdotool getwindowgeometry --shell "$main_win")"
    MX=$X
    MY=$Y
    [ "$MX" -eq 660 ] && [ "$MY" -eq 390 ] || fail "$what: main window at $MX,$MY, not centred"
    activate "$main_win"
    shoot "$what.png" $((MX + 420)) $((MY + 70)) 140,140,140   # the persons group's frame
    w=$(text_width "$what.png" $((MX + 990)) $((MY + 130)) 140 48)
    [ "$w" -ge $((2 * width1 - 4)) ] && [ "$w" -le $((2 * width1 + 4)) ] ||
        fail "$what: the birth date is $w pixels wide, not about 2 x $width1"
}

step "QT_SCALE_FACTOR 2: the main window 1240 x 820, its dates whole"
start_display 2560 1600
QT_SCALE_FACTOR=2 check_scaled_main factor2

step "QT_SCALE_FACTOR 2: the year window's slider moves it 10 logical pixels a step"
click_main 1060 462                 # But4 "На год" at 475,220, 110 x 23
year_win=$(window_of "$main_pid" 6000 1060) || fail "no year window of 6000 x 1060"
expect_geometry "$year_win" "0 100 6000 1060" "the year window"
activate "$year_win"
xdotool key Right
expect_geometry "$year_win" "-40 100 6000 1060" "Right from 1"
xdotool key End
expect_geometry "$year_win" "-3440 100 6000 1060" "End: position 172 of a 1280 logical screen"
xdotool key Escape
wait_gone "$year_win" "after Esc, the year window"

step "QT_SCALE_FACTOR 2: Alt+S in the day view saves 800 x 500"
activate "$main_win"
click_main 580 462                  # But2 "На день" at 235,220
view=$(window_of "$main_pid" 1600 1000) || fail "no day window of 1600 x 1000"
activate "$view"
xdotool key --clearmodifiers alt+s
file=$(wait_for_file "$work/BIO/BioD_*.bmp") || fail "Alt+S wrote no BioD_*.bmp"
size=$(identify -format '%wx%h' "$file") || fail "identify cannot read $file"
[ "$size" = 800x500 ] || fail "the saved day view is $size, not 800x500"
# The notice "Сохранено в файле" over the view; Esc closes it.
for _ in $(seq 100); do [ "$(program_windows "$main_pid" | wc -l)" -eq 3 ] && break; sleep 0.1; done
xdotool key --clearmodifiers Escape
for _ in $(seq 100); do [ "$(program_windows "$main_pid" | wc -l)" -eq 2 ] && break; sleep 0.1; done
[ "$(program_windows "$main_pid" | wc -l)" -eq 2 ] || fail "the notice after Alt+S stayed open"
activate "$view"
xdotool key --clearmodifiers Escape
wait_gone "$view" "after Esc, the day view"
activate "$main_win"
click_main 1202 26                  # BTNCLOSE at 585,5, 32 x 16
expect_exit_0 "$main_pid" "the program at QT_SCALE_FACTOR 2"

step "Xft.dpi 192: the main window 1240 x 820, its dates whole"
start_display 2560 1600
echo "Xft.dpi: 192" | xrdb -merge
check_scaled_main dpi192
click_main 1202 26
expect_exit_0 "$main_pid" "the program at Xft.dpi 192"

step "Xft.dpi 192 with Qt's scaling off: the main window 620 x 410, its dates whole as at scale 1"
QT_ENABLE_HIGHDPI_SCALING=0 start_main
shoot unscaled.png $((MX + 210)) $((MY + 35)) 140,140,140
w=$(text_width unscaled.png $((MX + 495)) $((MY + 65)) 70 24)
[ "$w" -eq "$width1" ] || fail "with Qt's scaling off, the birth date is $w pixels wide, not $width1"
close_main
expect_exit_0 "$main_pid" "the program at Xft.dpi 192 with Qt's scaling off"

[ -n "${QVKT_E2E_KEEP:-}" ] && cp "$tmp"/*.png "$QVKT_E2E_KEEP"/
echo "PASS"
