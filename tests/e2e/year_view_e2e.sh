#!/usr/bin/env bash
# End-to-end test of the year view: the real program on a virtual X display
# under a real window manager (openbox), driven with real input (xdotool
# XTEST events). The year window is 3000 pixels wide and scrolls by moving
# the whole window to negative screen x; this reads the window's real screen
# geometry from the X server after each slider move, checks decisive pixels
# of a screenshot, and that Esc gives the main window back.
#
#   year_view_e2e.sh QUORVEL EXPECT_LIST SCREEN_PIXELS
#
# EXPECT_LIST encodes the list file (expect_list.cpp); SCREEN_PIXELS saves
# a screenshot and reads the colours of points (screen_probe.cpp).
set -euo pipefail

quorvel=$(realpath "$1")
list_tool=$(realpath "$2")
pixels_tool=$(realpath "$3")

tmp=$(mktemp -d /tmp/qvkt-year-e2e-XXXXXX)
mkdir -p "$tmp/run"
chmod 700 "$tmp/run"
export XDG_RUNTIME_DIR=$tmp/run
export QT_QPA_PLATFORM=xcb

started=()  # every process this script started, ended on exit
cleanup() {
    local p
    for p in "${started[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

fail() {
    echo "FAIL: $*" >&2
    local log
    for log in "$tmp"/*.log; do
        [ -s "$log" ] && { echo "--- $(basename "$log")" >&2; cat "$log" >&2; }
    done
    [ -n "${KEEP_SHOTS:-}" ] && cp "$tmp"/*.png "$KEEP_SHOTS"/ 2>/dev/null
    exit 1
}
step() { echo "== $*"; }

# Starts Xvfb of $1 x $2 and openbox on it; sets DISPLAY.
start_display() {
    local w=$1 h=$2 n=${#started[@]}
    rm -f "$tmp/display"
    Xvfb -displayfd 3 -screen 0 "${w}x${h}x24" -nolisten tcp 3>"$tmp/display" \
        >"$tmp/xvfb.$n.log" 2>&1 &
    started+=($!)
    for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
    [ -s "$tmp/display" ] || fail "Xvfb did not start"
    export DISPLAY=:$(head -n1 "$tmp/display")
    openbox --sm-disable >"$tmp/openbox.$n.log" 2>&1 &
    started+=($!)
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    fail "the window manager did not start"
}

# The absolute screen geometry "X Y W H" of window $1 as the X server has it.
geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
        /  Width:/{w=$2} /  Height:/{h=$2} END{print x, y, w, h}'
}

# Prints the first visible window of process $1 that is $2 pixels wide
# (and $3 high when given), waiting up to 20 s.
window_of() {
    local pid=$1 w=$2 h=${3:-} id g
    for _ in $(seq 200); do
        for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
            read -r _ _ gw gh <<<"$(geometry "$id")"
            if [ "$gw" = "$w" ] && { [ -z "$h" ] || [ "$gh" = "$h" ]; }; then
                echo "$id"
                return 0
            fi
        done
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# Waits until window $1 has the geometry $2 ("X Y W H"), up to 5 s.
expect_geometry() {
    local id=$1 want=$2 what=$3 got
    for _ in $(seq 50); do
        got=$(geometry "$id")
        [ "$got" = "$want" ] && return 0
        sleep 0.1
    done
    fail "$what: the year window is at '$got', not '$want'"
}

# Starts the program in a fresh folder whose list holds one person, empties
# row 2's name and opens the year view with "На год"; sets main_pid,
# main_win, MX, MY and year_win.
open_year_view() {
    local sw=$1
    local work=$tmp/work.$sw
    mkdir -p "$work"
    printf '28.4261250^33.1638120^23.6884370\r\nAnna^15.03.1980' | "$list_tool" encode \
        >"$work/Quorvel.lst"
    (cd "$work" && exec "$quorvel") >"$tmp/quorvel.$sw.log" 2>&1 &
    main_pid=$!
    started+=($main_pid)
    main_win=$(window_of "$main_pid" 620 410) || fail "no main window"
    read -r MX MY _ _ <<<"$(geometry "$main_win")"
    timeout 10 xdotool windowactivate --sync "$main_win" || fail "cannot activate the main window"
    # Row 2 without a name: cboName2 at 240,90, 250 wide.
    xdotool mousemove $((MX + 365)) $((MY + 101)) click 1
    xdotool key --clearmodifiers ctrl+a BackSpace
    sleep 0.3
    xdotool mousemove $((MX + 530)) $((MY + 231)) click 1   # But4 "На год" at 475,220, 110 x 23
    year_win=$(window_of "$main_pid" 3000 530) || fail "no year window of 3000 x 530"
    expect_geometry "$year_win" "0 50 3000 530" "after DRAWBIOY"
}

# The colour "R G B" of screen points, after saving the screen as $1.
pixels() {
    local out=$1
    shift
    "$pixels_tool" grab "$tmp/$out" || { echo none; return; }
    local point
    for point in "$@"; do
        "$pixels_tool" pixel "$tmp/$out" "${point%,*}" "${point#*,}" | tr ',' ' ' || echo none
    done
}

# Esc closes the year window; the main window then takes input again: a
# second "На год" opens the view again, and its Esc closes it again.
close_and_check_main() {
    local sw=$1
    xdotool key Escape
    for _ in $(seq 50); do
        xdotool search --onlyvisible --pid "$main_pid" 2>/dev/null | grep -qx "$year_win" || break
        sleep 0.1
    done
    xdotool search --onlyvisible --pid "$main_pid" 2>/dev/null | grep -qx "$year_win" &&
        fail "Esc did not close the year window"
    sleep 0.3
    xdotool mousemove $((MX + 530)) $((MY + 231)) click 1
    year_win=$(window_of "$main_pid" 3000 530) || fail "the main window took no input after Esc"
    expect_geometry "$year_win" "0 50 3000 530" "opened again"
    xdotool key Escape
    sleep 0.5
    timeout 10 xdotool windowactivate --sync "$main_win" || fail "cannot activate the main window"
    xdotool mousemove $((MX + 601)) $((MY + 13)) click 1   # BTNCLOSE
    for _ in $(seq 200); do kill -0 "$main_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$main_pid" 2>/dev/null && fail "the program did not end"
    wait "$main_pid" || fail "the program ended with exit code $?"
}

same() { [ "$1" = "$2" ] || fail "$3: '$1', expected '$2'"; }

# --- 1920 x 1080 ---------------------------------------------------------------
step "1920 x 1080: open the year view with a person in row 1"
start_display 1920 1080
open_year_view 1920 1080
sleep 0.5
# Decisive pixels (screen y = window y + 50): the window's grey, the upper
# chart's black frame at row 46 and white just inside it, and row 2's flat lines
# of the lower chart: +100 on row 281 in the emotional colour, 0 on row 361
# in the intellectual one, -100 on row 442 in the physical one (a pen of 2
# pixels covers the row and the one below).
mapfile -t got < <(pixels open.png 10,60 1003,96 1003,97 1003,331 1003,411 1003,492 \
    1003,332 1003,412 1003,493)
same "${got[0]}" "230 230 230" "window background"
same "${got[1]}" "0 0 0" "upper chart frame"
same "${got[2]}" "255 255 255" "upper chart inside"
[ "${got[3]}" = "0 128 0" ] || [ "${got[6]}" = "0 128 0" ] || fail "no emotional line at +100: ${got[3]} / ${got[6]}"
[ "${got[4]}" = "0 0 196" ] || [ "${got[7]}" = "0 0 196" ] || fail "no intellectual line at 0: ${got[4]} / ${got[7]}"
[ "${got[5]}" = "128 0 0" ] || [ "${got[8]}" = "128 0 0" ] || fail "no physical line at -100: ${got[5]} / ${got[8]}"

step "1920: slider moves by keyboard"
timeout 10 xdotool windowactivate --sync "$year_win" || fail "cannot activate the year window"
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
pixels end.png >/dev/null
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
open_year_view 1280 800
timeout 10 xdotool windowactivate --sync "$year_win" || fail "cannot activate the year window"
xdotool key End
expect_geometry "$year_win" "-1720 50 3000 530" "position 172"
close_and_check_main 1280

# KEEP_SHOTS=FOLDER keeps the screenshots, to look at.
[ -n "${KEEP_SHOTS:-}" ] && cp "$tmp"/*.png "$KEEP_SHOTS"/
echo "PASS"
