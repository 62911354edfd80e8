#!/usr/bin/env bash
# Started where no display can be reached (no X server, no Wayland
# compositor), the program says so in one line on stderr, naming DISPLAY
# and QT_QPA_PLATFORM, and ends with exit status 1, touching no file.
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

check() {
    local what=$1 rc=0
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "$@" "$quorvel" \
        >"$tmp/out" 2>"$tmp/err" || rc=$?
    [ "$rc" -eq 1 ] || fail "$what: exit status $rc, not 1; stderr: $(cat "$tmp/err")"
    [ ! -s "$tmp/out" ] || fail "$what: wrote on stdout: $(cat "$tmp/out")"
    [ "$(wc -l <"$tmp/err")" -eq 1 ] || fail "$what: not one line on stderr: $(cat "$tmp/err")"
    grep -q 'no display' "$tmp/err" && grep -q 'DISPLAY' "$tmp/err" && grep -q 'QT_QPA_PLATFORM' "$tmp/err" ||
        fail "$what: stderr says '$(cat "$tmp/err")'"
    [ -z "$(ls -A "$work")" ] || fail "$what: left files in the working folder: $(ls -A "$work")"
}

step "no DISPLAY and no Qt platform chosen"
check "no DISPLAY"
step "DISPLAY naming a display no server serves"
check "DISPLAY=:$free" DISPLAY=":$free" QT_QPA_PLATFORM=xcb
step "a Wayland session without its compositor"
check "Wayland session" XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=qvkt-no-compositor
echo "PASS"
