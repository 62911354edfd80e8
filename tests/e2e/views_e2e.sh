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

tmp=$(mktemp -d /tmp/qvkt-views-e2e-XXXXXX)
work=$tmp/work
mkdir -p "$work" "$tmp/run"
chmod 700 "$tmp/run"

started=()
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
    [ -f "$tmp/shot.png" ] && [ -n "${QVKT_E2E_KEEP:-}" ] && cp "$tmp/shot.png" "$QVKT_E2E_KEEP"
    exit 1
}
step() { echo "== $*"; }

# --- The display and the window manager --------------------------------------
screen_w=1024
screen_h=768
Xvfb -displayfd 3 -screen 0 ${screen_w}x${screen_h}x24 -nolisten tcp \
    3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
started+=($!)
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
[ -s "$tmp/display" ] || fail "Xvfb did not start"
export DISPLAY=:$(head -n1 "$tmp/display")

openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
started+=($!)
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    fail "the window manager did not start"

export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$tmp/run
cd "$work"

# --- Helpers -----------------------------------------------------------------

activate() { timeout 10 xdotool windowactivate --sync "$1" || fail "cannot activate window $1"; }

# Prints the visible window of the program whose size is $1 x $2, waiting up
# to $3 tenths of a second (default 200); fails otherwise.
window_sized() {
    local w=$1 h=$2 tries=${3:-200} id
    for _ in $(seq "$tries"); do
        for id in $(xdotool search --onlyvisible --pid "$main_pid" 2>/dev/null); do
            eval "$(xdotool getwindowgeometry --shell "$id")"
            if [ "$WIDTH" = "$w" ] && [ "$HEIGHT" = "$h" ]; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}

# The visible windows of the program other than the main window.
other_windows() {
    xdotool search --onlyvisible --pid "$main_pid" 2>/dev/null | grep -vx "$main_win" || true
}

click_main() { xdotool mousemove $((MX + $1)) $((MY + $2)) click 1; }

shoot() { "$probe" grab "$tmp/shot.png" || fail "no screenshot"; }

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
    for _ in $(seq 100); do
        xdotool search --onlyvisible --pid "$main_pid" 2>/dev/null | grep -qx "$view" || break
        sleep 0.1
    done
    xdotool search --onlyvisible --pid "$main_pid" 2>/dev/null | grep -qx "$view" &&
        fail "Esc left the view open"
    activate "$main_win"
    [ "$(xdotool getactivewindow)" = "$main_win" ] || fail "the main window is not active"
}

# --- The list file: two persons ------------------------------------------------
periods='28.4261250^33.1638120^23.6884370'
printf '%s\r\n%s\r\n%s' "$periods" "Anna^01.01.2000" "Ivan^24.01.2000" |
    "$list_tool" encode >"$work/Quorvel.lst"

"$quorvel" >"$tmp/quorvel.log" 2>&1 &
main_pid=$!
started+=($main_pid)
main_win=$(window_sized 620 410) || fail "no main window of 620 x 410"
eval "$(xdotool getwindowgeometry --shell "$main_win")"
MX=$X
MY=$Y
activate "$main_win"

# Row 2 picks the second person: the name list's Down arrow selects the
# next entry and its birth date follows.
click_main 365 101          # cboName2 at 240,90, 250 wide
xdotool key --clearmodifiers Down
sleep 0.3

# --- Day view --------------------------------------------------------------------
step "day view: 800 x 500 at the main window's position - 50, outline, bars"
click_main 290 231          # But2 at 235,220, 110 x 23
view=$(window_sized 800 500) || fail "no day window of 800 x 500"
eval "$(xdotool getwindowgeometry --shell "$view")"
[ "$X" -eq $((MX - 50)) ] && [ "$Y" -eq $((MY - 50)) ] ||
    fail "day window at $X,$Y, not $((MX - 50)),$((MY - 50))"
sleep 0.5
shoot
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
view=$(window_sized 800 500) || fail "no month window of 800 x 500"
eval "$(xdotool getwindowgeometry --shell "$view")"
[ "$X" -eq $((MX - 50)) ] && [ "$Y" -eq $((MY - 50)) ] || fail "month window at $X,$Y"
sleep 0.5
shoot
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
view=$(window_sized 600 350) || fail "no compatibility window of 600 x 350"
eval "$(xdotool getwindowgeometry --shell "$view")"
[ "$X" -eq $((MX + 12)) ] && [ "$Y" -eq $((MY + 10)) ] || fail "compatibility window at $X,$Y"
sleep 0.5
shoot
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
    eval "$(xdotool getwindowgeometry --shell "$box")"
    [ "$WIDTH" != 800 ] && [ "$WIDTH" != 600 ] || fail "a view opened with empty rows"
    activate "$box"
    xdotool key --clearmodifiers Escape   # the box's close key
    for _ in $(seq 100); do [ -z "$(other_windows)" ] && break; sleep 0.1; done
    [ -z "$(other_windows)" ] || fail "a window stayed open after the message"
    sleep 0.3
    [ -z "$(other_windows)" ] || fail "a view opened after the message"
done

activate "$main_win"
xdotool key --clearmodifiers alt+F4
for _ in $(seq 200); do kill -0 "$main_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$main_pid" 2>/dev/null && fail "the program did not end"
rc=0
wait "$main_pid" || rc=$?
[ "$rc" -eq 0 ] || fail "the program ended with exit code $rc"
echo "PASS"
