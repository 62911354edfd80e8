#!/usr/bin/env bash
# End-to-end test of the saves: the real program on a virtual X display
# under a real window manager, in a fresh folder of its own (the output
# folder BIO/ is made beside the executable). With one person in row 1 it
# opens the month view, saves it with Alt+S in the bitmap format and in PNG,
# and checks with ImageMagick's identify that each file reads at the
# window's size of 800 x 500; then it opens the year view, saves the table
# with Alt+S and checks with headless Chromium that the Cyrillic texts, the
# name and the values come out right.
#
#   export_e2e.sh QUORVEL
set -euo pipefail

src=$(realpath "$1")
for tool in identify chromium; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

tmp=$(mktemp -d /tmp/qvkt-export-e2e-XXXXXX)
work=$tmp/work
mkdir -p "$work" "$tmp/run" "$tmp/chromium"
chmod 700 "$tmp/run"
cp "$src" "$work/quorvel"
quorvel=$work/quorvel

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
    # QVKT_E2E_SHOT names a file for a screenshot of the display at the failure.
    [ -n "${QVKT_E2E_SHOT:-}" ] && import -window root "$QVKT_E2E_SHOT" 2>/dev/null || true
    local log
    for log in "$tmp"/*.log; do
        [ -s "$log" ] && { echo "--- $(basename "$log")" >&2; cat "$log" >&2; }
    done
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

# Prints the first visible window of process $1 of $2 x $3 (any size but
# the main window's when $2 is empty), waiting up to 20 s.
window_of() {
    local pid=$1 w=$2 h=$3 id
    for _ in $(seq 200); do
        for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
            eval "$(xdotool getwindowgeometry --shell "$id")"
            if { [ -z "$w" ] && [ "$id" != "${main_win:-}" ]; } ||
                { [ "$WIDTH" = "$w" ] && [ "$HEIGHT" = "$h" ]; }; then
                echo "$id"
                return 0
            fi
        done
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
gone() {
    for _ in $(seq 100); do
        xdotool search --onlyvisible --pid "$main_pid" 2>/dev/null | grep -qx "$1" || return 0
        sleep 0.1
    done
    fail "$2 stayed open"
}
click_main() { xdotool mousemove $((MX + $1)) $((MY + $2)) click 1; }

# The notice box over view $2 (any other window of the program), closed
# with its button.
close_box() {
    local box="" id
    for _ in $(seq 200); do
        for id in $(xdotool search --onlyvisible --pid "$main_pid" 2>/dev/null); do
            [ "$id" != "$main_win" ] && [ "$id" != "$2" ] && { box=$id; break 2; }
        done
        sleep 0.1
    done
    [ -n "$box" ] || fail "no notice after $1"
    # "Ok", centred 28 pixels above the box's bottom edge.
    eval "$(xdotool getwindowgeometry --shell "$box")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 28)) click 1
    gone "$box" "the notice after $1"
}

# Waits up to 20 s for a file matching the pattern in BIO/; prints its name.
bio_file() {
    local f
    for _ in $(seq 200); do
        for f in "$work"/BIO/$1; do [ -f "$f" ] && { echo "$f"; return 0; }; done
        sleep 0.1
    done
    return 1
}

# --- Start with one person -----------------------------------------------------
step "start, add Anna to row 1"
"$quorvel" >"$tmp/quorvel.log" 2>&1 &
main_pid=$!
started+=($main_pid)
main_win=$(window_of "$main_pid" 620 410) || fail "no main window"
eval "$(xdotool getwindowgeometry --shell "$main_win")"
MX=$X
MY=$Y
activate "$main_win"
# Row 1's birth date 15.03.1980: the day field of dtpDate1 (495,65, 90 wide),
# typed section by section.
click_main 503 76
xdotool type --delay 60 "15031980"
click_main 365 76
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 40 "Anna"
click_main 290 141
box=""
for _ in $(seq 200); do
    for box in $(xdotool search --onlyvisible --pid "$main_pid" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$box")"
        [ "$WIDTH" = 350 ] && break 2
    done
    sleep 0.1
done
[ "${WIDTH:-}" = 350 ] || fail "no question after Занести"
xdotool mousemove $((X + 110)) $((Y + 61)) click 1
gone "$box" "the question"

# --- The month view saved as an image ----------------------------------------
save_month() {
    local word=$1 view file geometry size
    activate "$main_win"
    click_main 410 231   # "На месяц", But3 at 355,220
    view=$(window_of "$main_pid" "" "") || fail "no month view"
    activate "$view"
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$view")"
    size=${WIDTH}x${HEIGHT}
    [ "$size" = 800x500 ] || fail "the month view is $size, not 800x500"
    xdotool key --clearmodifiers alt+s
    file=$(bio_file "BioM_*.$word") || fail "Alt+S wrote no BioM_*.$word in BIO/: $(ls -A "$work/BIO" 2>&1)"
    close_box "Alt+S in the month view" "$view"
    geometry=$(identify -format '%m %wx%h' "$file") || fail "identify cannot read $file"
    echo "   $(basename "$file"): $geometry"
    [ "${geometry#* }" = 800x500 ] || fail "$file is $geometry, not 800x500"
    [ "$word" = bmp ] || [ ! -e "${file%.*}.bmp" ] || fail "the capture ${file%.*}.bmp was left behind"
    activate "$view"
    xdotool key --clearmodifiers Escape
    gone "$view" "the month view"
}

step "month view, Alt+S as bmp"
save_month bmp

step "month view, Alt+S as png"
activate "$main_win"
click_main 530 300   # cboMime at 475,290, 110 wide: bmp, jpeg, png, ...
sleep 0.3
xdotool key --clearmodifiers Home Down Down Return
sleep 0.3
save_month png

# --- The year table -------------------------------------------------------------
step "year view, Alt+S writes the HTML table"
activate "$main_win"
click_main 530 231   # "На год", But4 at 475,220
view=$(window_of "$main_pid" "" "") || fail "no year view"
activate "$view"
sleep 0.5
xdotool key --clearmodifiers alt+s
html=$(bio_file "BioY_*.html") || fail "Alt+S wrote no BioY_*.html in BIO/"
close_box "Alt+S in the year view" "$view"
timeout 120 chromium --headless --no-sandbox --disable-gpu --disable-background-networking \
    --no-first-run --user-data-dir="$tmp/chromium" --dump-dom "file://$html" \
    >"$tmp/dom.html" 2>"$tmp/chromium.log" || fail "chromium could not read $html"
year=$(date +%Y)
for text in "Расчет биоритмов за период $year год" "Периоды биоритмов:" "Эмоциональн." \
    "Интеллектуал." "Физический" "Anna " "31.12.$year" 'COLOR="GREEN"'; do
    grep -qiF "$text" "$tmp/dom.html" || fail "the browser does not show '$text'"
done
echo "   $(basename "$html"): $(grep -ci '<tr class="tblr' "$tmp/dom.html") day rows as the browser reads them"
activate "$view"
xdotool key --clearmodifiers Escape
gone "$view" "the year view"

activate "$main_win"
click_main 601 13
echo "PASS"
