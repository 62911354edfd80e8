#!/usr/bin/env bash
# Started where no display can be reached (no X server, no Wayland
# compositor), the program says so in one line on stderr, naming DISPLAY
# and QT_QPA_PLATFORM, and ends with exit status 1, touching no file. With
# a working display but QT_QPA_PLATFORM naming a platform Qt does not have,
# it says in one line that that platform could not be loaded, and which
# platforms there are.
#
#   no_display_e2e.sh QUORVEL
set -euo pipefail

quorvel=$(realpath "$1")

source "$(dirname "$0")/e2e_lib.sh"
e2e_setup qvkt-no-display
export HOME=$tmp/home XDG_DATA_HOME=$tmp/home/data XDG_CONFIG_HOME=$tmp/home/config
mkdir -p "$HOME"
cd "$work"

# A display number no server listens on.
free=99
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done

# start WHAT [VAR=VALUE...]: the program in that environment ends with
# status 1, one line on stderr and nothing else.
start() {
    local what=$1 rc=0
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "$@" "$quorvel" \
        >"$tmp/out" 2>"$tmp/err" || rc=$?
    [ "$rc" -eq 1 ] || fail "$what: exit status $rc, not 1; stderr: $(cat "$tmp/err")"
    [ ! -s "$tmp/out" ] || fail "$what: wrote on stdout: $(cat "$tmp/out")"
    [ "$(wc -l <"$tmp/err")" -eq 1 ] || fail "$what: not one line on stderr: $(cat "$tmp/err")"
    [ -z "$(ls -A "$work")" ] || fail "$what: left files in the working folder: $(ls -A "$work")"
}

check() {
    start "$@"
    grep -q 'no display' "$tmp/err" && grep -q 'DISPLAY' "$tmp/err" && grep -q 'QT_QPA_PLATFORM' "$tmp/err" ||
        fail "$1: stderr says '$(cat "$tmp/err")'"
}

step "no DISPLAY and no Qt platform chosen"
check "no DISPLAY"
step "DISPLAY naming a display no server serves"
check "DISPLAY=:$free" DISPLAY=":$free" QT_QPA_PLATFORM=xcb
step "a Wayland session without its compositor"
check "Wayland session" XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=qvkt-no-compositor

step "a working display, and QT_QPA_PLATFORM naming a platform Qt does not have"
if command -v Xvfb >/dev/null && command -v openbox >/dev/null; then
    start_display 640 480
    start "QT_QPA_PLATFORM=bogus" DISPLAY="$DISPLAY" QT_QPA_PLATFORM=bogus
    grep -q '"bogus" could not be loaded' "$tmp/err" && grep -q 'QT_QPA_PLATFORM from .*xcb' "$tmp/err" ||
        fail "QT_QPA_PLATFORM=bogus: stderr says '$(cat "$tmp/err")'"
else
    echo "no Xvfb and openbox: left out"
fi
echo "PASS"
