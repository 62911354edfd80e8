#!/usr/bin/env bash
# End-to-end test of where the persons list goes when the working folder
# cannot take it: the real program on a virtual X display under a window
# manager, driven with real input.
#   1. "Quorvel.lst" is a folder: the list is kept in the user's data folder
#      and comes back from there, without a word.
#   2. The data folder cannot be made either: the message box says so before
#      the program ends, and the process still ends with exit code 0.
#   3. A list longer than the name lists hold: the message box says so, no
#      main window is built, the file stays as it was.
#
#   list_file_e2e.sh QUORVEL EXPECT_LIST
set -euo pipefail

quorvel=$(realpath "$1")
list_tool=$(realpath "$2")

tmp=$(mktemp -d /tmp/qvkt-e2e-list-XXXXXX)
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
    exit 1
}
step() { echo "== $*"; }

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

export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$tmp/run
cd "$work"

activate() { timeout 10 xdotool windowactivate --sync "$1" || fail "cannot activate window $1"; }

# The first visible window of process $1 other than $2, waiting up to 20 s.
other_window() {
    local pid=$1 not=$2 id
    for _ in $(seq 200); do
        for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
            [ "$id" != "$not" ] && { echo "$id"; return 0; }
        done
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

start_main() {
    "$quorvel" >"$tmp/quorvel.${#started[@]}.log" 2>&1 &
    main_pid=$!
    started+=($main_pid)
    main_win=$(other_window "$main_pid" none) || fail "no main window"
    eval "$(xdotool getwindowgeometry --shell "$main_win")"
    [ "$WIDTH" = 620 ] && [ "$HEIGHT" = 410 ] || fail "the first window is $WIDTH x $HEIGHT, not the main window"
    MX=$X
    MY=$Y
    activate "$main_win"
}
click_main() { xdotool mousemove $((MX + $1)) $((MY + $2)) click 1; }

expect_exit_0() {
    local pid=$1 what=$2 rc=0
    for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "$what did not end"
    wait "$pid" || rc=$?
    [ "$rc" -eq 0 ] || fail "$what ended with exit code $rc"
}

# Adds a person in row 1, answering "Да" (the question box is 350 wide).
add_person() {
    local box
    click_main 365 76
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 40 "$1"
    click_main 290 141
    box=$(other_window "$main_pid" "$main_win") || fail "no question box"
    eval "$(xdotool getwindowgeometry --shell "$box")"
    xdotool mousemove $((X + 110)) $((Y + 61)) click 1
    for _ in $(seq 100); do
        xdotool search --onlyvisible --pid "$main_pid" 2>/dev/null | grep -qx "$box" || return 0
        sleep 0.1
    done
    fail "the question box stayed open"
}

close_main() { click_main 601 13; }

# --- 1 -----------------------------------------------------------------------
step "Quorvel.lst is a folder: the list goes to the data folder and comes back"
mkdir "$work/Quorvel.lst"
export XDG_DATA_HOME=$tmp/data
start_main
add_person Anna
close_main
sleep 0.5
if kill -0 "$main_pid" 2>/dev/null; then
    fail "the program did not end (a box: '$(xdotool search --onlyvisible --pid "$main_pid" getwindowname 2>/dev/null)')"
fi
expect_exit_0 "$main_pid" "the first run"
kept=$XDG_DATA_HOME/quorvel-kt/Quorvel.lst
[ -f "$kept" ] || fail "no list in the data folder"
"$list_tool" decode "$kept" | grep -q "^Anna^" || fail "the data folder's list lacks Anna"
[ -d "$work/Quorvel.lst" ] && [ -z "$(ls -A "$work/Quorvel.lst")" ] || fail "the folder Quorvel.lst was changed"
cp "$kept" "$tmp/kept.lst"

start_main
close_main
expect_exit_0 "$main_pid" "the second run"
cmp -s "$kept" "$tmp/kept.lst" || fail "the list read from the data folder was not written back as it was"

# --- 2 -----------------------------------------------------------------------
step "no place takes the list: the message box says so, then the program ends"
echo "a file" >"$tmp/blocked"
export XDG_DATA_HOME=$tmp/blocked/data
start_main
add_person Ivan
close_main
box=$(other_window "$main_pid" "$main_win") || fail "the program ended without a word"
activate "$box"
sleep 0.5
kill -0 "$main_pid" 2>/dev/null || fail "the program did not wait for the box"
xdotool key Escape
expect_exit_0 "$main_pid" "the run that could not save"

# --- 3 -----------------------------------------------------------------------
step "a list too long for the name lists: said, refused, left as it was"
rmdir "$work/Quorvel.lst"
python3 -c 'import sys; sys.stdout.buffer.write(b"1^2^3" + b"\r\n" * 1000001)' >"$work/Quorvel.lst"
cp "$work/Quorvel.lst" "$tmp/long.lst"
"$quorvel" >"$tmp/quorvel.long.log" 2>&1 &
long_pid=$!
started+=($long_pid)
box=$(other_window "$long_pid" none) || fail "the long list gave no window"
eval "$(xdotool getwindowgeometry --shell "$box")"
[ "$WIDTH x $HEIGHT" != "620 x 410" ] || fail "the main window was built for the long list"
activate "$box"
xdotool key Escape
expect_exit_0 "$long_pid" "the run with the long list"
cmp -s "$work/Quorvel.lst" "$tmp/long.lst" || fail "the long list was changed"

echo "PASS"
