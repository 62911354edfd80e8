#!/usr/bin/env bash
# End-to-end test of the saves: the real program on a virtual X display
# under a real window manager, in a fresh folder of its own (the output
# folder BIO/ is made beside the executable). With one person in row 1 it
# opens the month view, saves it with Alt+S in the bitmap format and in PNG,
# and checks with ImageMagick's identify that each file reads at the
# window's size of 800 x 500, and that the PNG save left the bitmap of the
# first save as it was; with BIO/ removed while the program runs, it saves
# the PNG again. Then, BIO/ removed once more, it opens the year view,
# saves the table with Alt+S and checks with headless Chromium that the
# Cyrillic texts, the name and the values come out right.
#
#   export_e2e.sh QUORVEL
set -euo pipefail

src=$(realpath "$1")
for tool in identify chromium; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

source "$(dirname "$0")/e2e_lib.sh"
e2e_setup qvkt-export-e2e
mkdir -p "$tmp/chromium"
cp "$src" "$work/quorvel"
quorvel=$work/quorvel
# QVKT_E2E_SHOT names a file for a screenshot of the display at the failure.
on_fail() { [ -n "${QVKT_E2E_SHOT:-}" ] && import -window root "$QVKT_E2E_SHOT" 2>/dev/null; }
start_display 1024 768
cd "$work"

# --- Helpers -----------------------------------------------------------------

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
    wait_gone "$box" "the notice after $1"
}

# Waits up to 20 s for a file matching the pattern in BIO/; prints its name.
bio_file() { wait_for_file "$work/BIO/$1"; }

# --- Start with one person -----------------------------------------------------
step "start, add Anna to row 1"
start_main
# Row 1's birth date 15.03.1980: the day field of dtpDate1 (495,65, 90 wide),
# typed section by section.
click_main 503 76
xdotool type --delay 60 "15031980"
add_person 1 Anna

# --- The month view saved as an image ----------------------------------------
save_month() {
    local word=$1 view file geometry
    activate "$main_win"
    click_main 410 231   # "На месяц", But3 at 355,220
    # Drawn: the window takes its height of 500 with its chart.
    view=$(window_of "$main_pid" 800 500) || fail "no month view of 800 x 500"
    activate "$view"
    xdotool key --clearmodifiers alt+s
    file=$(bio_file "BioM_*.$word") || fail "Alt+S wrote no BioM_*.$word in BIO/: $(ls -A "$work/BIO" 2>&1)"
    close_box "Alt+S in the month view" "$view"
    geometry=$(identify -format '%m %wx%h' "$file") || fail "identify cannot read $file"
    echo "   $(basename "$file"): $geometry"
    [ "${geometry#* }" = 800x500 ] || fail "$file is $geometry, not 800x500"
    activate "$view"
    xdotool key --clearmodifiers Escape
    wait_gone "$view" "the month view"
}

step "month view, Alt+S as bmp"
save_month bmp
bitmap=$(bio_file "BioM_*.bmp")
bitmap_stat=$(stat -c '%i %s %Y' "$bitmap")
bitmap_sum=$(md5sum <"$bitmap")

step "month view, Alt+S as png: the bitmap saved before stays as it was"
activate "$main_win"
click_main 530 300   # cboMime at 475,290, 110 wide: bmp, jpeg, png, ...
list=$(window_of "$main_pid") || fail "cboMime's list did not drop down"
xdotool key --clearmodifiers Home Down Down Return
wait_gone "$list" "cboMime's list"
save_month png
[ -e "$bitmap" ] || fail "the PNG save removed the bitmap $bitmap saved before"
[ "$(stat -c '%i %s %Y' "$bitmap") $(md5sum <"$bitmap")" = "$bitmap_stat $bitmap_sum" ] ||
    fail "the PNG save changed the bitmap $bitmap saved before"

step "BIO/ removed while the program runs: month view, Alt+S as png makes it again"
rm -r "$work/BIO"
save_month png

# --- The year table -------------------------------------------------------------
step "BIO/ removed again: year view, Alt+S writes the HTML table"
rm -r "$work/BIO"
activate "$main_win"
click_main 530 231   # "На год", But4 at 475,220
view=$(window_of "$main_pid" 3000 530) || fail "no year view of 3000 x 530"
activate "$view"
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
wait_gone "$view" "the year view"

activate "$main_win"
close_main
echo "PASS"
