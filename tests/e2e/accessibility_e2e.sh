#!/usr/bin/env bash
# End-to-end test of what a screen reader sees: the real program on a
# virtual X display under openbox, on a session bus of its own with the
# accessibility bus (at-spi-bus-launcher), read over AT-SPI with pyatspi
# (atspi_probe.py). Every control of the main window has a role and a name,
# the buttons a press action, the date fields their dates as values; each
# window, the message box and every view, has a name of its own for the
# screen reader and the task switcher, and a dialog is modal; no window
# holds a label without a name (its frame lines, shadows and strips only
# decorate), and the chart values are named by cycle and person, the
# compatibility ratings by their captions. Pressing "Совместимость" by its
# action opens the compatibility view; Space presses the focused "На день"
# as Enter does.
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
# A failed check prints every window as the screen reader has it.
on_fail() { "$python" "$probe_py" dump >&2 || true; }
probe() { "$python" "$probe_py" "$@" || fail "over AT-SPI: $*"; }

# The name the task switcher shows: WM_NAME and _NET_WM_NAME of window $1.
expect_names() {
    local got
    got=$(LC_ALL=C.UTF-8 xprop -id "$1" -notype WM_NAME _NET_WM_NAME)
    [ "$got" = "WM_NAME = \"$2\""$'\n'"_NET_WM_NAME = \"$2\"" ] ||
        fail "window $1 is named '$got', not '$2'"
}

# Presses button $1 by its action and waits for its window of $2 x $3: $opened.
open_by_action() {
    probe press "$1"
    opened=$(window_of "$main_pid" "$2" "$3") || fail "no window of $2 x $3 after pressing \"$1\""
}

close_view() {
    xdotool key --clearmodifiers Escape
    wait_gone "$1" "after Esc, $2"
}

start_display 1024 768
start_main
# Row 2 takes Ivan: the name list's Down arrow picks the next entry.
click_main 365 101
xdotool key --clearmodifiers Down

step "every control of the main window has a role and a name, the date fields their dates"
probe main
probe heard frame "Quorvel-KT"
probe date "Дата рождения, строка 1" 19900315
probe date "Дата рождения, строка 2" 20000124
probe date "Расчетная дата" "$(date +%Y%m%d)"
expect_names "$main_win" "Quorvel-KT"

step "the message box: a modal dialog named by its title, its message and buttons"
open_by_action "Удалить" 350 90
probe heard dialog "Quorvel-KT" "label=Удалить из списка Ivan" "push button=Да" "push button=Нет"
expect_names "$opened" "Quorvel-KT"
close_view "$opened" "the message box"

step "the press action of \"Совместимость\" opens the view: its ratings named by their captions"
open_by_action "Совместимость" 600 350
probe heard dialog "Quorvel-KT - Расчет совместимости" \
    "label=Эмоциональная совместимость: 43%" "label=Интеллектуальная совместимость: 15%" \
    "label=Физическая совместимость: 96%" "label=Общая совместимость: 51%"
expect_names "$opened" "Quorvel-KT - Расчет совместимости"
close_view "$opened" "the compatibility view"

step "Space presses the focused \"На день\": the values named by cycle and person"
activate "$main_win"
probe focus "На день"
xdotool key --clearmodifiers space
view=$(window_of "$main_pid" 800 500) || fail "Space on a focused button opened no day view"
value='-?[0-9]{1,3}'
probe heard dialog "Quorvel-KT - Биоритмы на день" \
    "label=Эмоциональный, Anna: $value" "label=Интеллектуальный, Anna: $value" \
    "label=Физический, Anna: $value" "label=Эмоциональный, Ivan: $value" \
    "label=Интеллектуальный, Ivan: $value" "label=Физический, Ivan: $value"
expect_names "$view" "Quorvel-KT - Биоритмы на день"
close_view "$view" "the day view"

step "the month and the year view: each its own name, the year's legend read as words"
open_by_action "На месяц" 800 500
probe heard dialog "Quorvel-KT - Биоритмы на месяц" "label=Темный тон - Anna 15.03.1990 г."
expect_names "$opened" "Quorvel-KT - Биоритмы на месяц"
close_view "$opened" "the month view"
open_by_action "На год" 3000 530
probe heard dialog "Quorvel-KT - Биоритмы на год" \
    "label=Эмоциональный" "label=Интеллектуальный" "label=Физический" "slider=Прокрутка года"
expect_names "$opened" "Quorvel-KT - Биоритмы на год"
close_view "$opened" "the year view"

activate "$main_win"
close_main
expect_exit_0 "$main_pid" "the program"
echo "PASS"
