#!/usr/bin/env bash
# End-to-end test of the Debian package: makes it with cpack in the build
# folder and installs it with apt-get on this machine as scripts/package.sh
# does, checks what it holds and declares and what lintian finds in it
# (nothing but the copyright file), then starts the installed program as an
# ordinary user (nobody) on a virtual X display under openbox, asks for the
# help page, adds a person and closes it, and finds the list file in the
# working folder. Installing needs root: as any other user the test is
# skipped (exit 77). At the end `apt-get purge` removes the package again,
# and leaves the user's list, unless the package was installed before.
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

source "$(dirname "$0")/e2e_lib.sh"
e2e_setup qvkt-pkg
chmod 755 "$tmp"
home=$tmp/home
fake=$tmp/bin
mkdir -p "$home" "$fake"
chown nobody:nogroup "$work" "$home" "$tmp/run"

installed_before=no
dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' && installed_before=yes

# The package is removed again unless it was installed before.
on_cleanup() {
    if [ "$installed_before" = no ] && dpkg-query -W -f='${Status}' "$package" 2>/dev/null |
        grep -q 'install ok installed'; then
        DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq "$package" >/dev/null 2>&1 || true
    fi
}

# --- 1. The package ----------------------------------------------------------
# The package steps of scripts/package.sh (README: "Install, start and
# remove") on the test's build folder: made with cpack and installed with
# apt-get, in this root shell without sudo (which would fail here).
step "the package made and installed as scripts/package.sh does, in a root shell"
printf '#!/bin/sh\necho "sudo called: $*" >&2\nexit 1\n' >"$fake/sudo"
chmod 755 "$fake/sudo"
rm -f "$build"/${package}_*.deb
(
    source "$(dirname "$0")/../../scripts/steps.sh"
    PATH=$fake:$(dirname "$cpack"):$PATH package_project "$build"
) >"$tmp/package.log" 2>&1 || fail "the package step failed"
deb=$(ls "$build"/${package}_*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || fail "cpack made no ${package}_*.deb in $build"
[ -x /usr/bin/quorvel ] || fail "no /usr/bin/quorvel after installing"
[ -s /usr/share/quorvel-kt/help/index.html ] || fail "no help page after installing"

step "the package's files and dependencies"
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$tmp/files"
for f in /usr/bin/quorvel /usr/share/applications/quorvel.desktop \
         /usr/share/metainfo/example.quorvel_kt.quorvel.metainfo.xml \
         /usr/share/quorvel-kt/help/index.html /usr/share/man/man1/quorvel.1.gz \
         /usr/share/doc/quorvel-kt/changelog.gz; do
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
version=$(dpkg-deb -f "$deb" Version)
latest=$(gzip -dc "$tmp/unpacked/usr/share/doc/quorvel-kt/changelog.gz" | head -n1)
[[ "$latest" == "$package ($version) "* ]] ||
    fail "the changelog's latest entry is '$latest', not one of version $version"

# The copyright file needs the licence, which is the owner's to choose:
# its tags alone are let pass.
step "lintian finds nothing but the missing copyright file"
command -v lintian >/dev/null || fail "lintian is not installed (scripts/setup.sh --tests installs it)"
lintian --fail-on none "$deb" >"$tmp/lintian.out" 2>"$tmp/lintian.err" ||
    fail "lintian could not check the package: $(cat "$tmp/lintian.err")"
others=$(grep -E '^[EW]: ' "$tmp/lintian.out" |
    grep -vE "^[EW]: $package: (no-copyright-file|copyright-[a-z-]+)( |\$)" || true)
[ -z "$others" ] || fail "lintian says:
$others"

# --- 2. The display and the window manager -----------------------------------
start_display 1024 768 -ac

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
spawn quorvel.log setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env -i PATH="$fake:/usr/bin:/bin" DISPLAY="$DISPLAY" HOME="$home" \
        XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$tmp/run" QT_QPA_PLATFORM=xcb \
        LANG=C.UTF-8 /usr/bin/quorvel
main_pid=$spawned
if ! main_win=$(window_of "$main_pid" 620 410); then
    kill -0 "$main_pid" 2>/dev/null || fail "the installed program ended at start"
    fail "no main window of 620 x 410"
fi
eval "$(xdotool getwindowgeometry --shell "$main_win")"
MX=$X
MY=$Y
activate "$main_win"

step "the help button asks the opener for the installed help page"
click_main 566 13   # BTNHELP at 550,5, 32 x 16
wait_for_file "$work/opened" >/dev/null || fail "the help button asked the opener for nothing"
url=$(head -n1 "$work/opened")
case "$url" in file://*) ;; *) fail "the opener was asked for '$url', not a file" ;; esac
encoded=${url#file://}
path=$(printf '%b' "${encoded//%/\\x}")
[ -f "$path" ] || fail "the opener was asked for $path, which does not exist"
[ "$path" = /usr/share/quorvel-kt/help/index.html ] || fail "the help page asked for is $path"
rm -f "$work/opened"

step "add Anna and close with the close button"
activate "$main_win"
add_person 1 Anna
close_main
expect_exit_0 "$main_pid" "the program"

# --- 4. The list file where the README says: the working folder ---------------
step "Quorvel.lst in the working folder holds Anna"
[ -f "$work/Quorvel.lst" ] || fail "no Quorvel.lst in the working folder ($(ls -A "$work"))"
"$list_tool" decode "$work/Quorvel.lst" | tr '\r' '\n' | grep -qx "Anna^$(date +%d.%m.%Y)" ||
    fail "Quorvel.lst does not hold Anna"
[ ! -e /usr/bin/BIO ] || echo "note: /usr/bin/BIO exists"

# --- 5. Removed as the README says ----------------------------------------------
if [ "$installed_before" = no ]; then
    step "apt-get purge $package: the program's files go, the user's list stays"
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq "$package" >"$tmp/purge.log" 2>&1 ||
        fail "apt-get purge failed"
    while read -r f; do
        [ -d "$f" ] || [ ! -e "$f" ] || fail "$f stayed after apt-get purge"
    done <"$tmp/files"
    [ -f "$work/Quorvel.lst" ] || fail "apt-get purge took the user's list"
fi

echo "PASS"
