#!/usr/bin/env bash
# End-to-end test of where the persons list goes when the working folder
# cannot take it: the real program on a virtual X display under a window
# manager, driven with real input.
#   1. "Quorvel.lst" is a folder: the list is kept in the user's data folder,
#      as the copy of that working folder, and comes back from there,
#      without a word.
#   2. A fresh working folder starts with the default periods and an empty
#      list, whatever lists the data folder holds for other folders.
#   3. The data folder cannot be made either: the message box says so before
#      the program ends, and the process still ends with exit code 0.
#   4. A list longer than the name lists hold: the message box says so, no
#      main window is built, the file stays as it was.
#
#   list_file_e2e.sh QUORVEL EXPECT_LIST
set -euo pipefail

quorvel=$(realpath "$1")
list_tool=$(realpath "$2")

source "$(dirname "$0")/e2e_lib.sh"
e2e_setup qvkt-e2e-list
start_display 1024 768
cd "$work"

# --- 1 -----------------------------------------------------------------------
step "Quorvel.lst is a folder: the list goes to the data folder and comes back"
mkdir "$work/Quorvel.lst"
start_main
add_person 1 Anna
close_main
# The program ends without a box, however long its end takes.
for _ in $(seq 200); do
    case "$(sed -n 's/.*) \(.\).*/\1/p' "/proc/$main_pid/stat" 2>/dev/null)" in "" | Z) break ;; esac
    for box in $(xdotool search --onlyvisible --pid "$main_pid" 2>/dev/null); do
        [ "$box" = "$main_win" ] ||
            fail "the program showed a box at its end: '$(xdotool getwindowname "$box" 2>/dev/null)'"
    done
    sleep 0.1
done
expect_exit_0 "$main_pid" "the first run"
copies=("$XDG_DATA_HOME"/quorvel-kt/lists/*.lst)
[ ${#copies[@]} -eq 1 ] && [ -f "${copies[0]}" ] ||
    fail "not one copy in the data folder: $(ls -AR "$XDG_DATA_HOME" 2>&1)"
kept=${copies[0]}
"$list_tool" decode "$kept" | grep -q "^Anna^" || fail "the data folder's list lacks Anna"
[ -d "$work/Quorvel.lst" ] && [ -z "$(ls -A "$work/Quorvel.lst")" ] || fail "the folder Quorvel.lst was changed"
cp "$kept" "$tmp/kept.lst"

start_main
close_main
expect_exit_0 "$main_pid" "the second run"
cmp -s "$kept" "$tmp/kept.lst" || fail "the list read from the data folder was not written back as it was"

# --- 2 -----------------------------------------------------------------------
step "a fresh working folder: the default periods, an empty list"
# Besides the copy of the first folder, a list where the data folder's one
# list used to be.
expected_file "1^2^3" "Boris^01.01.1950" >"$XDG_DATA_HOME/quorvel-kt/Quorvel.lst"
mkdir "$tmp/fresh"
cd "$tmp/fresh"
start_main
close_main
expect_exit_0 "$main_pid" "the run in a fresh folder"
cd "$work"
work=$tmp/fresh expect_list "a fresh folder" "$periods"
cmp -s "$kept" "$tmp/kept.lst" || fail "the run in a fresh folder changed another folder's copy"

# --- 3 -----------------------------------------------------------------------
step "no place takes the list: the message box says so, then the program ends"
echo "a file" >"$tmp/blocked"
export XDG_DATA_HOME=$tmp/blocked/data
start_main
add_person 1 Ivan
close_main
box=$(window_of "$main_pid") || fail "the program ended without a word"
activate "$box"
sleep 0.5
kill -0 "$main_pid" 2>/dev/null || fail "the program did not wait for the box"
xdotool key Escape
expect_exit_0 "$main_pid" "the run that could not save"

# --- 4 -----------------------------------------------------------------------
step "a list too long for the name lists: said, refused, left as it was"
rmdir "$work/Quorvel.lst"
python3 -c 'import sys; sys.stdout.buffer.write(b"1^2^3" + b"\r\n" * 1000001)' >"$work/Quorvel.lst"
cp "$work/Quorvel.lst" "$tmp/long.lst"
spawn quorvel.long.log "$quorvel"
long_pid=$spawned
box=$(window_of "$long_pid") || fail "the long list gave no window"
eval "$(xdotool getwindowgeometry --shell "$box")"
[ "$WIDTH x $HEIGHT" != "620 x 410" ] || fail "the main window was built for the long list"
activate "$box"
xdotool key Escape
expect_exit_0 "$long_pid" "the run with the long list"
cmp -s "$work/Quorvel.lst" "$tmp/long.lst" || fail "the long list was changed"

echo "PASS"
