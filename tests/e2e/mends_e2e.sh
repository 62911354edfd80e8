#!/usr/bin/env bash
# End-to-end checks of input paths that need a real X server: one running
# copy whatever the environment of the second start, a birth date typed
# with its dots, and the mouse wheel over a control that has not the focus.
# The real program on a virtual X display under openbox, driven with
# xdotool, in a fresh working folder; each check reads the list file.
#
#   mends_e2e.sh QUORVEL EXPECT_LIST
#
# QUORVEL is the executable, EXPECT_LIST the helper that encodes a list text
# into its container and decodes a list file (tests/e2e/expect_list.cpp).
set -euo pipefail

quorvel=$(realpath "$1")
list_tool=$(realpath "$2")

tmp=$(mktemp -d /tmp/qvkt-mends-XXXXXX)
work=$tmp/work
mkdir -p "$work" "$tmp/run"
chmod 700 "$tmp/run"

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

# The program runs on this display, with its own lock folder so that a copy
# the developer has open elsewhere does not count as "already running".
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$tmp/run
cd "$work"

# --- Helpers -----------------------------------------------------------------

# Brings a window to the front and gives it the focus, as a click on its
# task-bar button would.
activate() { timeout 10 xdotool windowactivate --sync "$1" || fail "cannot activate window $1"; }

# Prints the first visible window of process $1 whose geometry is $2 x $3
# (any size when $2 is empty), waiting up to 20 s; fails otherwise.
window_of() {
    local pid=$1 w=$2 h=$3 id
    for _ in $(seq 200); do
        for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
            eval "$(xdotool getwindowgeometry --shell "$id")"
            if [ -z "$w" ] || { [ "$WIDTH" = "$w" ] && [ "$HEIGHT" = "$h" ]; }; then
                echo "$id"
                return 0
            fi
        done
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# Starts the program with the arguments given; sets main_pid, main_win and
# the window's screen position MX, MY. WinMain is 620 x 410, centred.
start_main() {
    local log=$tmp/quorvel.$((${#started[@]})).log
    "$quorvel" "$@" >"$log" 2>&1 &
    main_pid=$!
    started+=($main_pid)
    main_win=$(window_of "$main_pid" 620 410) || fail "no main window of 620 x 410"
    [ "$(xdotool getwindowname "$main_win")" = "Quorvel-KT" ] ||
        fail "main window titled '$(xdotool getwindowname "$main_win")'"
    eval "$(xdotool getwindowgeometry --shell "$main_win")"
    MX=$X
    MY=$Y
    [ "$MX" -eq $(((screen_w - 620) / 2)) ] && [ "$MY" -eq $(((screen_h - 410) / 2)) ] ||
        fail "main window at $MX,$MY, not centred"
    activate "$main_win"
}

# Clicks at a point of the main window (client coordinates).
click_main() { xdotool mousemove $((MX + $1)) $((MY + $2)) click 1; }

# Waits up to 20 s for process $1 to end and checks its exit code is 0.
expect_exit_0() {
    local pid=$1 what=$2 rc=0
    for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "$what did not end"
    wait "$pid" || rc=$?
    [ "$rc" -eq 0 ] || fail "$what ended with exit code $rc"
}

# Types a name into row $1's name list and adds it with "Занести",
# answering "Да" in the message box (350 wide, centred; "Да" at 50,50).
add_person() {
    local row=$1 name=$2 box
    click_main 365 $((row == 1 ? 76 : 101))   # cboName1 at 240,65 / cboName2 at 240,90, width 250
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 40 "$name"
    click_main 290 141                        # ButAdd at 235,130, 110 x 23
    for _ in $(seq 200); do
        for box in $(xdotool search --onlyvisible --pid "$main_pid" 2>/dev/null); do
            eval "$(xdotool getwindowgeometry --shell "$box")"
            [ "$WIDTH" = 350 ] && break 2
        done
        sleep 0.1
    done
    [ "${WIDTH:-}" = 350 ] || fail "no message box after Занести"
    [ "$X" -eq $(((screen_w - 350) / 2)) ] || fail "message box at x $X, not centred"
    xdotool mousemove $((X + 110)) $((Y + 61)) click 1   # "Да", 120 x 23
    for _ in $(seq 100); do
        xdotool search --onlyvisible --pid "$main_pid" 2>/dev/null | grep -qx "$box" || return 0
        sleep 0.1
    done
    fail "the message box stayed open"
}

# The container of a list text given as lines (joined by CR LF, none after
# the last), as the file must hold it.
expected_file() {
    local IFS=$'\n'
    printf '%s' "$*" | sed 's/$/\r/; $ s/\r$//' | "$list_tool" encode
}
expect_list() {
    local what=$1
    shift
    expected_file "$@" >"$tmp/expected.lst"
    [ -f "$work/Quorvel.lst" ] || fail "$what: no Quorvel.lst"
    if ! cmp -s "$tmp/expected.lst" "$work/Quorvel.lst"; then
        echo "expected text:" >&2
        "$list_tool" decode "$tmp/expected.lst" | od -c >&2
        echo "the file's text:" >&2
        "$list_tool" decode "$work/Quorvel.lst" | od -c >&2
        fail "$what: Quorvel.lst does not hold the expected bytes"
    fi
}

periods='28.4261250^33.1638120^23.6884370'
today=$(date +%d.%m.%Y)

# --- 1. A second start from another environment is still a second copy ------
step "a copy started without \$XDG_RUNTIME_DIR while one runs stops at once"
start_main
env -u XDG_RUNTIME_DIR HOME="$tmp" TMPDIR="$tmp" "$quorvel" >"$tmp/second_copy.log" 2>&1 &
second=$!
started+=($second)
stop_box=$(window_of "$second" "" "") || fail "the second copy showed no window"
[ "$(xdotool getwindowname "$stop_box")" = "Stop" ] ||
    fail "the second copy runs: its window is titled '$(xdotool getwindowname "$stop_box")'"
activate "$stop_box"
xdotool key Return
expect_exit_0 "$second" "the second copy"
kill -0 "$main_pid" 2>/dev/null || fail "the first copy ended with the second"

# --- 2. A birth date typed with its dots stays in its picker -------------------
step "a name in row 1, its birth date typed as 05.03.1990 after one click"
activate "$main_win"
click_main 365 76                   # cboName1 at 240,65, 250 wide
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 40 Anna
click_main 503 77                   # the day of DateDR1 at 495,65, 90 x 24
xdotool type --delay 60 05.03.1990
add_confirmed() {
    local box
    click_main 290 141                  # ButAdd at 235,130, 110 x 23
    for _ in $(seq 200); do
        for box in $(xdotool search --onlyvisible --pid "$main_pid" 2>/dev/null); do
            eval "$(xdotool getwindowgeometry --shell "$box")"
            [ "$WIDTH" = 350 ] && break 2
        done
        sleep 0.1
    done
    [ "${WIDTH:-}" = 350 ] || fail "no message box after Занести"
    xdotool mousemove $((X + 110)) $((Y + 61)) click 1   # "Да"
    for _ in $(seq 100); do
        xdotool search --onlyvisible --pid "$main_pid" 2>/dev/null | grep -qx "$box" || return 0
        sleep 0.1
    done
    fail "the message box stayed open"
}
add_confirmed
click_main 601 13                   # BTNCLOSE
expect_exit_0 "$main_pid" "the first run"
expect_list "a typed birth date" "$periods" "Anna^05.03.1990"

# --- 3. The wheel over a picker the user is not in changes nothing -------------
step "a name typed in row 1, the wheel turned over row 1's picker"
rm -f "$work/Quorvel.lst"
start_main
click_main 365 76
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 40 Boris
xdotool mousemove $((MX + 540)) $((MY + 77))   # over DateDR1, the focus in cboName1
xdotool click 5 click 5 click 4 click 5
sleep 0.3
add_confirmed
click_main 601 13
expect_exit_0 "$main_pid" "the wheel run"
expect_list "the wheel" "$periods" "Boris^$today"

echo "PASS"
