#!/usr/bin/env bash
# Runs the tests of a test program that need an ordinary user as one
# (nobody) when the tests run as root, as in CI: root may read and write any
# file, so there those tests would only be skipped. The program is copied
# into a temporary folder that nobody may enter, as the build folder may lie
# where nobody may not, and gets its user's folders and temporary files
# there too. As any other user the test program's own entries run these
# tests, and this one is skipped (exit 77).
#
#   as_nobody.sh TEST_PROGRAM GTEST_FILTER
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: not root; the test program's own entries run $2 as this user"
    exit 77
fi

program=$(realpath "$1")
filter=$2
tmp=$(mktemp -d /tmp/qvkt-nobody-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/home" "$tmp/run" "$tmp/tmp"
cp "$program" "$tmp/test"
chmod 755 "$tmp" "$tmp/test"
chmod 700 "$tmp/run"
chown nobody:nogroup "$tmp/home" "$tmp/run" "$tmp/tmp"
# The sanitizers' suppressions, where nobody may read them.
if [[ "${LSAN_OPTIONS:-}" =~ suppressions=([^:]+) ]]; then
    cp "${BASH_REMATCH[1]}" "$tmp/lsan.supp"
    chmod 644 "$tmp/lsan.supp"
    LSAN_OPTIONS=${LSAN_OPTIONS/${BASH_REMATCH[1]}/$tmp/lsan.supp}
fi

cd "$tmp"
status=0
out=$(setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/.local/share" XDG_CONFIG_HOME="$tmp/home/.config" \
        XDG_RUNTIME_DIR="$tmp/run" TMPDIR="$tmp/tmp" QT_QPA_PLATFORM=offscreen \
        "$tmp/test" --gtest_filter="$filter" 2>&1) || status=$?
echo "$out"
[ "$status" -eq 0 ] || exit "$status"
# Every test of the filter ran as nobody, and none was skipped.
count=$(tr ':' '\n' <<<"$filter" | grep -c .)
grep -q "^\[  PASSED  \] $count test" <<<"$out" || { echo "FAIL: not $count tests passed"; exit 1; }
if grep -q "SKIPPED" <<<"$out"; then echo "FAIL: a test was skipped as nobody"; exit 1; fi
