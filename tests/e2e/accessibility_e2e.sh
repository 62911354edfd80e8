#!/usr/bin/env bash
# End-to-end test of what a screen reader sees: the real program on a
# virtual X display under openbox, on a session bus of its own with the
# accessibility bus (at-spi-bus-launcher), read over AT-SPI with pyatspi
# (atspi_probe.py). Every control of the main window has a role and a name,
# the buttons a press action; pressing "Совместимость" by its action opens
# the compatibility view, a dialog named by its title; Space presses the
# focused "На день" as Enter does.
#
#   accessibility_e2e.sh QUORVEL EXPECT_LIST
set -euo pipefail

python=/usr/bin/python3
[ -x "$python" ] || python=python3
launcher=/usr/libexec/at-spi-bus-launcher
if ! command -v dbus-run-session >/dev/null || [ ! -x "$launcher" ] ||
    ! "$python" -c 'import pyatspi' 2>/dev/null; then
    echo "SKIP: dbus-run-session, at-spi-bus-launcher or pyatspi is not installed"
    exit 77
fi

# A session bus of our own: the accessibility bus hangs off it.
if [ -z "${QVKT_A11Y_SESSION:-}" ]; then
    QVKT_A11Y_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi

quorvel=$(realpath "$1")
list_tool=$(realpath "$2")
probe_py="$(dirname "$(realpath "$0")")/atspi_probe.py"

source "$(dirname "$0")/e2e_lib.sh"
e2e_setup qvkt-a11y-e2e
# Nothing of the user's: a home and data folders of the run's own.
export HOME=$tmp/home XDG_DATA_HOME=$tmp/home/data XDG_CONFIG_HOME=$tmp/home/config
mkdir -p "$HOME"
cd "$work"
expected_file "$periods" "Anna^15.03.1990" "Ivan^24.01.2000" >"$work/Quorvel.lst"

spawn atspi.log "$launcher" --launch-immediately
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
probe() { "$python" "$probe_py" "$@" || fail "over AT-SPI: $*"; }

start_display 1024 768
start_main

step "every control of the main window has a role and a name"
probe main

step "the press action of \"Совместимость\" opens the view, a dialog named by its title"
probe press "Совместимость"
view=$(window_of "$main_pid" 600 350) || fail "no compatibility window after the press action"
probe dialog "Quorvel-KT"
xdotool key --clearmodifiers Escape
wait_gone "$view" "after Esc, the compatibility view"

step "Space presses the focused \"На день\""
activate "$main_win"
probe focus "На день"
xdotool key --clearmodifiers space
view=$(window_of "$main_pid" 800 500) || fail "Space on a focused button opened no day view"
xdotool key --clearmodifiers Escape
wait_gone "$view" "after Esc, the day view"

activate "$main_win"
close_main
expect_exit_0 "$main_pid" "the program"
echo "PASS"
