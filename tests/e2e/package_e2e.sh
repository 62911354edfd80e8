#!/usr/bin/env bash
# End-to-end test of the Debian package: builds it with cpack from the build
# folder, checks what it holds and declares, installs it with apt on this
# machine, then starts the installed program as an ordinary user (nobody)
# on a virtual X display under openbox, asks for the help page, adds a
# person and closes it, and finds the list file in the working folder.
# Installing needs root: as any other user the test is skipped (exit 77).
# The package is removed again at the end unless it was installed before.
#
#   package_e2e.sh BUILD_DIR EXPECT_LIST [CPACK]
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: installing the package with apt needs root; run the tests as root to include it"
    exit 77
fi

build=$(realpath "$1")
list_tool=$(realpath "$2")
cpack=${3:-cpack}
package=quorvel-kt

tmp=$(mktemp -d /tmp/qvkt-pkg-XXXXXX)
chmod 755 "$tmp"
work=$tmp/work
home=$tmp/home
fake=$tmp/bin
mkdir -p "$work" "$home" "$fake" "$tmp/run" "$tmp/pkg"
chown nobody:nogroup "$work" "$home" "$tmp/run"
chmod 700 "$tmp/run"

installed_before=no
dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' && installed_before=yes

started=()  # every process this script started, ended on exit
cleanup() {
    local p
    for p in "${started[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    if [ "$installed_before" = no ] && dpkg-query -W -f='${Status}' "$package" 2>/dev/null |
        grep -q 'install ok installed'; then
        DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq "$package" >/dev/null 2>&1 || true
    fi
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

# --- 1. The package ----------------------------------------------------------
step "cpack -G DEB"
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/pkg" >"$tmp/cpack.log" 2>&1 ||
    fail "cpack failed"
deb=$(ls "$tmp"/pkg/${package}_*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || fail "cpack made no ${package}_*.deb"

step "the package's files and dependencies"
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$tmp/files"
for f in /usr/bin/quorvel /usr/share/applications/quorvel.desktop \
         /usr/share/metainfo/example.quorvel_kt.quorvel.metainfo.xml \
         /usr/share/quorvel-kt/help/index.html; do
    grep -qx "$f" "$tmp/files" || fail "the package lacks $f"
done
for size in 16 22 24 32 48 64 128 256; do
    grep -qx "/usr/share/icons/hicolor/${size}x${size}/apps/quorvel.png" "$tmp/files" ||
        fail "the package lacks the ${size}x${size} icon"
done
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6gui6 libqt6core6 libc6 qt6-qpa-plugins fonts-liberation2; do
    grep -q "\b$d\b" <<<"$depends" || fail "Depends lacks $d: $depends"
done
dpkg-deb -x "$deb" "$tmp/unpacked"
file "$tmp/unpacked/usr/bin/quorvel" | grep -q ', stripped' || fail "the executable is not stripped"

step "apt-get install $(basename "$deb")"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --reinstall "$deb" >"$tmp/apt.log" 2>&1 ||
    fail "apt-get could not install the package"
[ -x /usr/bin/quorvel ] || fail "no /usr/bin/quorvel after installing"
[ -s /usr/share/quorvel-kt/help/index.html ] || fail "no help page after installing"

# --- 2. The display and the window manager -----------------------------------
screen_w=1024
screen_h=768
Xvfb -displayfd 3 -screen 0 ${screen_w}x${screen_h}x24 -nolisten tcp -ac \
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

# The desktop's opener, as Qt finds it on the PATH: it notes what it is asked
# to open instead of opening it.
cat >"$fake/xdg-open" <<EOS
#!/bin/sh
printf '%s\n' "\$*" >>"$work/opened"
EOS
chmod 755 "$fake/xdg-open"

# --- 3. The installed program, as a user --------------------------------------
step "start /usr/bin/quorvel as nobody in a fresh working folder"
cd "$work"
setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env -i PATH="$fake:/usr/bin:/bin" DISPLAY="$DISPLAY" HOME="$home" \
        XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$tmp/run" QT_QPA_PLATFORM=xcb \
        LANG=C.UTF-8 /usr/bin/quorvel >"$tmp/quorvel.log" 2>&1 &
main_pid=$!
started+=($main_pid)

main_win=""
for _ in $(seq 200); do
    for id in $(xdotool search --onlyvisible --pid "$main_pid" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        [ "$WIDTH" = 620 ] && [ "$HEIGHT" = 410 ] && { main_win=$id; break 2; }
    done
    kill -0 "$main_pid" 2>/dev/null || fail "the installed program ended at start"
    sleep 0.1
done
[ -n "$main_win" ] || fail "no main window of 620 x 410"
MX=$X
MY=$Y
timeout 10 xdotool windowactivate --sync "$main_win" || fail "cannot activate the main window"
click_main() { xdotool mousemove $((MX + $1)) $((MY + $2)) click 1; }

step "the help button asks the opener for the installed help page"
click_main 566 13   # BTNHELP at 550,5, 32 x 16
for _ in $(seq 100); do [ -s "$work/opened" ] && break; sleep 0.1; done
[ -s "$work/opened" ] || fail "the help button asked the opener for nothing"
url=$(head -n1 "$work/opened")
case "$url" in file://*) ;; *) fail "the opener was asked for '$url', not a file" ;; esac
encoded=${url#file://}
path=$(printf '%b' "${encoded//%/\\x}")
[ -f "$path" ] || fail "the opener was asked for $path, which does not exist"
[ "$path" = /usr/share/quorvel-kt/help/index.html ] || fail "the help page asked for is $path"
rm -f "$work/opened"

step "add Anna and close with the close button"
timeout 10 xdotool windowactivate --sync "$main_win" || fail "cannot activate the main window"
click_main 365 76                         # cboName1 at 240,65, width 250
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 40 Anna
click_main 290 141                        # ButAdd at 235,130, 110 x 23
box=""
for _ in $(seq 200); do
    for id in $(xdotool search --onlyvisible --pid "$main_pid" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        [ "$WIDTH" = 350 ] && { box=$id; break 2; }
    done
    sleep 0.1
done
[ -n "$box" ] || fail "no message box after Занести"
xdotool mousemove $((X + 110)) $((Y + 61)) click 1   # "Да"
for _ in $(seq 100); do
    xdotool search --onlyvisible --pid "$main_pid" 2>/dev/null | grep -qx "$box" || break
    sleep 0.1
done
click_main 601 13                         # BTNCLOSE at 585,5, 32 x 16
for _ in $(seq 200); do kill -0 "$main_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$main_pid" 2>/dev/null && fail "the program did not end"
rc=0
wait "$main_pid" || rc=$?
[ "$rc" -eq 0 ] || fail "the program ended with exit code $rc"

# --- 4. The list file where the README says: the working folder ---------------
step "Quorvel.lst in the working folder holds Anna"
[ -f "$work/Quorvel.lst" ] || fail "no Quorvel.lst in the working folder ($(ls -A "$work"))"
"$list_tool" decode "$work/Quorvel.lst" | tr '\r' '\n' | grep -qx "Anna^$(date +%d.%m.%Y)" ||
    fail "Quorvel.lst does not hold Anna"
[ ! -e /usr/bin/BIO ] || echo "note: /usr/bin/BIO exists"

echo "PASS"
