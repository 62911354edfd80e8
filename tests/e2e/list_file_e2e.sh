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
#   5. The working folder's file dated in the future, in a folder that takes
#      no list: the data folder's copy holds over it run after run, and
#      yields once that file has really changed.
#   6. The working folder removed, or renamed, while the program runs: the
#      list goes to that folder's copy, and the box at the close, or the
#      standard error at SIGTERM, says where.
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
    for box in $(program_windows "$main_pid"); do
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
# The box takes the keyboard, so the program still runs, waiting for it.
activate "$box"
[ "$(xdotool getactivewindow)" = "$box" ] && kill -0 "$main_pid" 2>/dev/null ||
    fail "the program did not wait for the box"
xdotool key Escape
expect_exit_0 "$main_pid" "the run that could not save"
export XDG_DATA_HOME=$HOME/.local/share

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

# --- 5 -----------------------------------------------------------------------
step "a file dated in the future in a folder that takes no list: the copy holds"
# The program sees the folder read-only while the test still writes into it:
# root writes anywhere, so root's program runs in a mount namespace of its
# own where the folder is a read-only bind; another user's folder is made
# read-only around each run.
ro=$tmp/ro
mkdir "$ro"
printf '%s\n' '#!/bin/sh' \
    '[ "$(id -u)" -ne 0 ] && exec "$QVKT_PROGRAM"' \
    'exec unshare --mount --propagation private sh -c '\''mount --bind "$0" "$0" && mount -o remount,bind,ro "$0" "$0" && cd "$0" && exec "$1"'\'' "$QVKT_RO" "$QVKT_PROGRAM"' \
    >"$tmp/read_only_run"
chmod +x "$tmp/read_only_run"
export QVKT_PROGRAM=$quorvel QVKT_RO=$ro
read_only_start() {
    [ "$(id -u)" -eq 0 ] || chmod 555 "$ro"
    quorvel=$tmp/read_only_run start_main
}
read_only_end() {
    expect_exit_0 "$main_pid" "$1"
    [ "$(id -u)" -eq 0 ] || chmod 755 "$ro"
}
# The names of a list file's persons, one line.
names() { "$list_tool" decode "$1" | tr -d '\r' | tail -n +2 | cut -d^ -f1 | tr '\n' ' '; }
if [ "$(id -u)" -eq 0 ] && ! unshare --mount --propagation private true 2>/dev/null; then
    echo "SKIP: no mount namespace here for a read-only working folder"
else
    expected_file "$periods" "Anna^01.01.1990" >"$ro/Quorvel.lst"
    touch -d "+1 day" "$ro/Quorvel.lst"
    cp -p "$ro/Quorvel.lst" "$tmp/anna.lst"
    cd "$ro"
    # One run adds Boris, the next Carl: each reads the copy, not the file.
    for name in Boris Carl; do
        read_only_start
        add_person 1 "$name"
        close_main
        read_only_end "the run that added $name"
    done
    cd "$work"
    copy=$(ls "$XDG_DATA_HOME"/quorvel-kt/lists/ro-*.lst) || fail "no copy of the read-only folder"
    [ "$(names "$copy")" = "Anna Boris Carl " ] || fail "the copy holds: $(names "$copy")"
    cmp -s "$ro/Quorvel.lst" "$tmp/anna.lst" || fail "the working folder's file was changed"

    # Someone puts another list into the working folder: the next start reads it.
    expected_file "$periods" "Dora^01.01.1990" >"$ro/Quorvel.lst"
    cd "$ro"
    read_only_start
    close_main
    read_only_end "the run after the file changed"
    cd "$work"
    [ "$(names "$copy")" = "Dora " ] || fail "the changed file did not win: the copy holds $(names "$copy")"
fi

# --- 6 -----------------------------------------------------------------------
step "the working folder removed while the program runs: its copy takes the list, a box says so"
mkdir "$tmp/stick"
cd "$tmp/stick"
start_main
add_person 1 Emil
cd "$work"
rm -rf "$tmp/stick"
close_main
box=$(window_of "$main_pid") || fail "the program ended without a word"
activate "$box"
xdotool key Escape
expect_exit_0 "$main_pid" "the run whose folder was removed"
copy=$(ls "$XDG_DATA_HOME"/quorvel-kt/lists/stick-*.lst 2>/dev/null) || fail "no copy of the removed folder"
[ "$(names "$copy")" = "Emil " ] || fail "the removed folder's copy holds: $(names "$copy")"

step "the working folder renamed, then SIGTERM: its copy takes the list, the standard error says so"
mkdir "$tmp/share"
cd "$tmp/share"
start_main
add_person 1 Fedor
cd "$work"
mv "$tmp/share" "$tmp/share-renamed"
kill -TERM "$main_pid"
expect_exit_0 "$main_pid" "the run whose folder was renamed"
copy=$(ls "$XDG_DATA_HOME"/quorvel-kt/lists/share-*.lst 2>/dev/null) || fail "no copy of the renamed folder"
[ "$(names "$copy")" = "Fedor " ] || fail "the renamed folder's copy holds: $(names "$copy")"
grep -qF "\"$copy\"" "$tmp"/quorvel.*.log || fail "the standard error does not name the copy"

echo "PASS"
