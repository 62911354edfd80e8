# What the end-to-end scripts share, sourced by each after `set -euo
# pipefail` and reading its arguments:
#
#   source "$(dirname "$0")/e2e_lib.sh"
#
# The scripts run the real program on a virtual X display under openbox and
# drive it with xdotool. The program's executable is in $quorvel, the list
# file helper (expect_list.cpp) in $list_tool, the screenshot tool
# (screen_probe.cpp) in $probe, where a script uses them.
#
# No step waits a fixed time: each waits for what it needs (a window
# mapped, drawn or gone, a file written, the process ended), up to a limit,
# and fails on it. Input needs no wait behind earlier input: the program
# takes the events in the order they were sent.
#
# Setting up and tearing down
#   e2e_setup PREFIX      makes the temporary folder $tmp (/tmp/PREFIX-*)
#                         with the working folder $work, exports the
#                         program's environment (xcb; HOME, XDG_DATA_HOME,
#                         XDG_CONFIG_HOME and a private XDG_RUNTIME_DIR in
#                         $tmp, so that nothing of the user's, no list of
#                         his data folder, no copy open elsewhere, changes
#                         a result) and sets the traps that end every
#                         process in $started and remove $tmp.
#                         A script may define on_cleanup (run before $tmp is
#                         removed) and on_fail (run when a check fails).
#   start_display W H [XVFB_ARG...]
#                         starts Xvfb of W x H through -displayfd and openbox
#                         on it; sets DISPLAY, screen_w and screen_h.
#   spawn LOG CMD...      starts CMD in the background, its output in
#                         $tmp/LOG; sets spawned to its pid, ended on exit.
#   fail MESSAGE          prints the message and every log of $tmp; exit 1.
#   step TEXT             announces a step.
#
# Windows and input
#   activate WIN          brings a window to the front with the focus.
#   program_windows PID   prints PID's visible windows but its tooltips,
#                         which come and go under the mouse on their own
#                         time, and any gone meanwhile.
#   window_geometry WIN   sets X, Y, WIDTH and HEIGHT of WIN; fails when it
#                         is gone.
#   window_of PID [W H]   prints PID's first own visible window of W x H, or
#                         without W any but the main window of $main_pid;
#                         waits up to 20 s.
#   tooltip_of PID        prints PID's first visible tooltip; waits up to 20 s.
#   wait_gone WIN WHAT    waits up to 10 s for WIN of $main_pid to go.
#   wait_for WHAT CMD...  runs CMD until it succeeds, up to 10 s; else fails
#                         with WHAT.
#   geometry WIN          the absolute screen geometry "X Y W H" of WIN.
#   expect_geometry WIN "X Y W H" WHAT
#                         waits up to 5 s for WIN to take that geometry.
#   start_main [ARG...]   starts $quorvel in the current folder and waits for
#                         its centred 620 x 410 main window; sets main_pid,
#                         main_win and its screen position MX, MY.
#   click_main X Y        clicks at a point of the main window.
#   move_main X Y         moves the mouse to a point of the main window.
#   close_main            clicks the main window's close button.
#   main_takes_input      waits up to 10 s until the main window takes input
#                         (no modal window over it): its link turns red
#                         under the mouse, which a disabled window's does
#                         not; the mouse then leaves it. Needs $probe.
#   type_name ROW NAME    types NAME into row ROW's name list.
#   question_box          prints the message box with "Да" and "Нет" (350
#                         wide) once it is shown; waits up to 20 s.
#   press_add             presses "Занести" and answers "Да" in its box.
#   add_person ROW NAME   type_name, then press_add.
#   expect_stop_box PID   PID, a second copy, shows only its "Stop" box; it
#                         is answered and the copy ends with exit code 0.
#   expect_exit_0 PID WHAT
#                         waits up to 20 s for PID to end with exit code 0.
#
# Screenshots (with $probe)
#   shoot FILE [X Y R,G,B]
#                         takes screenshots into $tmp/FILE until two in a row
#                         are the same and, given a point, it has the colour
#                         R,G,B: the screen shows what the program drew. After
#                         10 s the last one stays, and the checks that read it
#                         tell what is wrong.
#
# Files
#   wait_for_file GLOB    prints the first non-empty file matching GLOB,
#                         waiting up to 20 s.
#   expected_file LINE... the list file of the given lines, as written.
#   expect_list WHAT LINE...
#                         checks $work/Quorvel.lst holds just those lines.
#   periods, today        the default periods line and today's date.

# --- Setting up and tearing down ----------------------------------------------

e2e_setup() {
    tmp=$(mktemp -d "/tmp/$1-XXXXXX")
    work=$tmp/work
    mkdir -p "$work" "$tmp/run" "$tmp/home"
    chmod 700 "$tmp/run"
    export QT_QPA_PLATFORM=xcb
    export HOME=$tmp/home
    export XDG_DATA_HOME=$tmp/home/.local/share
    export XDG_CONFIG_HOME=$tmp/home/.config
    export XDG_RUNTIME_DIR=$tmp/run
    started=()  # every process this script started, ended on exit
    trap e2e_cleanup EXIT
    trap 'exit 143' TERM INT HUP
}

e2e_cleanup() {
    local p
    for p in "${started[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    if declare -F on_cleanup >/dev/null; then on_cleanup || true; fi
    rm -rf "$tmp"
}

fail() {
    echo "FAIL: $*" >&2
    if declare -F on_fail >/dev/null; then on_fail || true; fi
    local log
    for log in "$tmp"/*.log; do
        [ -s "$log" ] && { echo "--- $(basename "$log")" >&2; cat "$log" >&2; }
    done
    exit 1
}

step() { echo "== $*"; }

start_display() {
    local w=$1 h=$2 n=${#started[@]}
    shift 2
    rm -f "$tmp/display"
    Xvfb -displayfd 3 -screen 0 "${w}x${h}x24" -nolisten tcp "$@" 3>"$tmp/display" \
        >"$tmp/xvfb.$n.log" 2>&1 &
    started+=($!)
    for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
    [ -s "$tmp/display" ] || fail "Xvfb did not start"
    export DISPLAY=:$(head -n1 "$tmp/display")
    screen_w=$w
    screen_h=$h
    # The server takes connections before the window manager starts on it.
    for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    local tries wm
    for tries in 1 2 3; do
        openbox --sm-disable >"$tmp/openbox.$n.log" 2>&1 &
        wm=$!
        started+=($wm)
        for _ in $(seq 100); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
            kill -0 "$wm" 2>/dev/null || break  # it gave up: start it again
            sleep 0.1
        done
    done
    fail "the window manager did not start"
}

spawn() {
    local log=$tmp/$1
    shift
    "$@" >"$log" 2>&1 &
    spawned=$!
    started+=($spawned)
}

# --- Windows and input ----------------------------------------------------------

activate() { timeout 10 xdotool windowactivate --sync "$1" || fail "cannot activate window $1"; }

# The window's types (_NET_WM_WINDOW_TYPE); fails when it is gone.
window_types() { xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null; }

program_windows() {
    local id types
    for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
        types=$(window_types "$id") || continue
        grep -q _NET_WM_WINDOW_TYPE_TOOLTIP <<<"$types" || echo "$id"
    done
}

window_geometry() {
    local shell
    shell=$(xdotool getwindowgeometry --shell "$1" 2>/dev/null) || return 1
    eval "$shell"
}

window_of() {
    local pid=$1 w=${2:-} h=${3:-} id skip=
    # Window ids come back after a process ends: only the running main
    # window is passed over.
    [ "$pid" = "${main_pid:-}" ] && skip=${main_win:-}
    for _ in $(seq 200); do
        for id in $(program_windows "$pid"); do
            window_geometry "$id" || continue
            if { [ -z "$w" ] && [ "$id" != "$skip" ]; } ||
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

tooltip_of() {
    local id
    for _ in $(seq 200); do
        for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
            window_types "$id" | grep -q _NET_WM_WINDOW_TYPE_TOOLTIP && { echo "$id"; return 0; }
        done
        kill -0 "$1" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

wait_gone() {
    for _ in $(seq 100); do
        xdotool search --onlyvisible --pid "$main_pid" 2>/dev/null | grep -qx "$1" || return 0
        sleep 0.1
    done
    fail "$2 stayed open"
}

wait_for() {
    local what=$1
    shift
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.1
    done
    fail "$what"
}

geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
        /  Width:/{w=$2} /  Height:/{h=$2} END{print x, y, w, h}'
}

expect_geometry() {
    local id=$1 want=$2 what=$3 got
    for _ in $(seq 50); do
        got=$(geometry "$id")
        [ "$got" = "$want" ] && return 0
        sleep 0.1
    done
    fail "$what: the window is at '$got', not '$want'"
}

start_main() {
    spawn "quorvel.${#started[@]}.log" "$quorvel" "$@"
    main_pid=$spawned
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

click_main() { xdotool mousemove $((MX + $1)) $((MY + $2)) click 1; }
move_main() { xdotool mousemove $((MX + $1)) $((MY + $2)); }

close_main() { click_main 601 13; }   # BTNCLOSE at 585,5, 32 x 16

# lblWWW at 450,395, Lucida Console 8: dark red, red under the mouse. The
# mouse comes in from the left panel each time, so that the link sees it
# enter once the window takes input again.
main_takes_input() {
    local red end=$((SECONDS + 10))
    while [ "$SECONDS" -lt "$end" ]; do
        move_main 100 200
        move_main 460 401
        "$probe" grab "$tmp/input.png" || fail "no screenshot"
        red=$("$probe" count "$tmp/input.png" $((MX + 450)) $((MY + 395)) 160 14 255,0,0)
        if [ "$red" -gt 0 ]; then
            move_main 100 200
            return 0
        fi
        sleep 0.1
    done
    fail "the main window takes no input"
}

type_name() {
    click_main 365 $(($1 == 1 ? 76 : 101))   # cboName1 at 240,65 / cboName2 at 240,90, width 250
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 40 "$2"
}

# The question box is 350 wide and centred; "Да" is 120 x 23 at 50,50.
question_box() {
    local id
    for _ in $(seq 200); do
        for id in $(program_windows "$main_pid"); do
            window_geometry "$id" && [ "$WIDTH" = 350 ] && { echo "$id"; return 0; }
        done
        sleep 0.1
    done
    return 1
}

press_add() {
    local box
    click_main 290 141                        # ButAdd at 235,130, 110 x 23
    box=$(question_box) || fail "no message box after Занести"
    window_geometry "$box" || fail "the message box after Занести went"
    [ "$X" -eq $(((screen_w - 350) / 2)) ] || fail "message box at x $X, not centred"
    xdotool mousemove $((X + 110)) $((Y + 61)) click 1
    wait_gone "$box" "the message box"
}

add_person() {
    type_name "$1" "$2"
    press_add
}

# The copy shows no other window from its box to its end.
expect_stop_box() {
    local pid=$1 box id
    box=$(window_of "$pid") || fail "the second copy showed no window"
    [ "$(xdotool getwindowname "$box")" = "Stop" ] ||
        fail "the second copy runs: its window is titled '$(xdotool getwindowname "$box")'"
    activate "$box"
    xdotool key Return
    for _ in $(seq 200); do
        for id in $(program_windows "$pid"); do
            [ "$id" = "$box" ] || fail "the second copy shows more than its stop box"
        done
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    expect_exit_0 "$pid" "the second copy"
}

expect_exit_0() {
    local pid=$1 what=$2 rc=0
    for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "$what did not end"
    wait "$pid" || rc=$?
    [ "$rc" -eq 0 ] || fail "$what ended with exit code $rc"
}

# --- Screenshots ----------------------------------------------------------------------

shoot() {
    local out=$tmp/$1 last=$tmp/$1.last end=$((SECONDS + 10))
    shift
    rm -f "$last"
    while :; do
        "$probe" grab "$out" || fail "no screenshot"
        if [ -f "$last" ] && cmp -s "$out" "$last" &&
            { [ $# -lt 3 ] || [ "$("$probe" pixel "$out" "$1" "$2")" = "$3" ]; }; then
            break
        fi
        [ "$SECONDS" -lt "$end" ] || break
        cp "$out" "$last"
        sleep 0.1
    done
    rm -f "$last"
}

# --- Files ------------------------------------------------------------------------

wait_for_file() {
    local f
    for _ in $(seq 200); do
        for f in $1; do [ -s "$f" ] && { echo "$f"; return 0; }; done
        sleep 0.1
    done
    return 1
}

# The lines are joined by CR LF, none after the last.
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
