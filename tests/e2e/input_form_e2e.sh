#!/usr/bin/env bash
# The data-entry form's window as the window manager frames it: with one
# text row its outer height, caption bar and border included in style 0,
# is 130, and the frame stands centred; the captionless style 1 is 125 high
# with no frame. The form is shown by a small driver (input_form_driver.cpp)
# on a virtual X display under openbox; its cancel button ends it.
#
#   input_form_e2e.sh DRIVER

set -euo pipefail

driver=$(realpath "$1")

source "$(dirname "$0")/e2e_lib.sh"
e2e_setup qvkt-form
# The driver's own home and XDG folders: nothing of the user's counts.
export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/data
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
start_display 1024 768
cd "$work"

# The frame of a window around its client area: left, right, top, bottom.
frame_extents() {
    local line
    for _ in $(seq 50); do
        line=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null || true)
        case $line in *=*) echo "${line#*= }" | tr -d ' ' | tr ',' ' '; return 0 ;; esac
        sleep 0.1
    done
    echo "0 0 0 0"
}

# The client area's place on the screen and its size: X Y WIDTH HEIGHT
# (xwininfo's, as xdotool counts a frame's offset twice).
client_place() {
    xwininfo -id "$1" | awk -F: '/Absolute upper-left X/ {x = $2} /Absolute upper-left Y/ {y = $2}
        /^ *Width/ {w = $2} /^ *Height/ {h = $2} END {print x + 0, y + 0, w + 0, h + 0}'
}

# check_form STYLE OUTER_HEIGHT: the form's frame (its window when it has
# none) is OUTER_HEIGHT high and centred on the screen by that size; its
# cancel button then ends the driver.
check_form() {
    local style=$1 outer=$2 win x y width client left=0 right=0 top=0 bottom=0 height=0
    step "style $style: the form $outer high with its frame, centred"
    spawn "form$style.log" "$driver" "$style"
    local pid=$spawned
    win=$(window_of "$pid") || fail "style $style: no form window"
    for _ in $(seq 50); do  # the client area fits once the frame is known
        read -r x y width client < <(client_place "$win")
        read -r left right top bottom < <(frame_extents "$win")
        height=$((client + top + bottom))
        [ "$height" -eq "$outer" ] && break
        sleep 0.1
    done
    [ "$width" -eq 330 ] || fail "style $style: the form is $width wide, not 330"
    [ "$height" -eq "$outer" ] || fail "style $style: the frame is $height high, not $outer"
    [ $((x - left)) -eq $(((screen_w - 330) / 2)) ] && [ $((y - top)) -eq $(((screen_h - outer) / 2)) ] ||
        fail "style $style: the frame at $((x - left)),$((y - top)), not centred"
    activate "$win"
    # BUTTON_2 at (205, r + 15), 110 x 25, where r = the outer height - 85
    # (style 0) or - 55 (style 1).
    local row=$((outer - (style == 0 ? 85 : 55) + 15 + 12))
    xdotool mousemove $((x + 260)) $((y + row)) click 1
    expect_exit_0 "$pid" "the form of style $style"
}

# One text row: r ends at 45 (style 0) or 70 (style 1).
check_form 0 130
check_form 1 125

echo "PASS"
