#!/usr/bin/env bash
# The set-up, build and package steps of the scripts (scripts/steps.sh) in
# a checkout of their own, with dpkg-query, apt-get, sudo, cmake, ninja and
# cpack replaced by stand-ins that note each call: a missing package is
# installed, and the package made is installed, as they are by root and
# through sudo by another user; with nothing to do, dpkg is not asked and
# CMake does not configure again, until dpkg or the presets change.
#
#   steps_test.sh SOURCE_DIR [--as-nobody]
#
# With --as-nobody, run as root, the test runs as an ordinary user (nobody)
# on a copy of the steps; as any other user it is skipped (exit 77), as the
# plain entry runs it so.
set -euo pipefail
steps=$(realpath "$1/scripts/steps.sh")

if [ "${2:-}" = --as-nobody ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "SKIP: not root; the test's plain entry runs it as this user"
        exit 77
    fi
    copy=$(mktemp -d /tmp/qvkt-steps-nobody-XXXXXX)
    trap 'rm -rf "$copy"' EXIT
    mkdir "$copy/scripts"
    cp "$steps" "$copy/scripts/"
    cp "$0" "$copy/steps_test.sh"
    chmod -R a+rX "$copy"
    status=0
    setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME=/tmp PATH="$PATH" \
        bash "$copy/steps_test.sh" "$copy" || status=$?
    exit $status
fi

tmp=$(mktemp -d /tmp/qvkt-steps-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
fake=$tmp/bin checkout=$tmp/checkout
mkdir -p "$fake" "$checkout"
calls=$tmp/calls
echo '{}' >"$checkout/CMakePresets.json"

# dpkg-query answers for the packages it is asked for: each installed
# unless named in $tmp/absent (as dpkg-query -W answers for an unknown
# name: a line on stderr and none on stdout).
cat >"$fake/dpkg-query" <<EOS
#!/usr/bin/env bash
echo "dpkg-query" >>"$calls"
shift 2
for p in "\$@"; do
    if grep -qxF "\$p" "$tmp/absent" 2>/dev/null; then echo "no packages found matching \$p" >&2
    else echo "\$p install ok installed"; fi
done
EOS
for tool in apt-get sudo ninja; do
    printf '#!/usr/bin/env bash\necho "%s $*" >>"%s"\n' "$tool" "$calls" >"$fake/$tool"
done
# cpack -G DEB makes the package in the folder it runs in.
cat >"$fake/cpack" <<EOS
#!/usr/bin/env bash
echo "cpack \$*" >>"$calls"
touch quorvel-kt_5.3.0_amd64.deb
EOS
# cmake --preset NAME makes the preset's folder as a configure does.
cat >"$fake/cmake" <<EOS
#!/usr/bin/env bash
echo "cmake \$*" >>"$calls"
case "\$2" in program) b=build ;; tests) b=build-tests ;; esac
mkdir -p "\$b" && touch "\$b/build.ninja" "\$b/CMakeCache.txt"
EOS
chmod 755 "$fake"/*
export PATH=$fake:$PATH

fail() { echo "FAIL: $*" >&2; exit 1; }

# expect WHAT COMMAND [ARG...] EXPECTED_CALLS: runs a step in the checkout
# and compares the calls it made, one per line.
expect() {
    local what=$1 want=${!#} got
    : >"$calls"
    (cd "$checkout" && source "$steps" && "${@:2:$#-2}") >/dev/null || fail "$what: the step failed"
    got=$(cat "$calls")
    [ "$got" = "$want" ] || fail "$what: calls
$got
not
$want"
}

# apt-get as root runs it, as it is for root and through sudo for another
# user, its front end told to ask nothing (sudo itself drops it).
as_root() {
    if [ "$(id -u)" -eq 0 ]; then echo "apt-get $*"
    else echo "sudo env DEBIAN_FRONTEND=noninteractive apt-get $*"; fi
}

echo qt6-base-dev >"$tmp/absent"
expect "the first set-up, a package missing" setup_packages \
    "dpkg-query
$(as_root update -qq)
$(as_root install -y -qq qt6-base-dev)"
rm "$tmp/absent"
expect "set-up again, dpkg unchanged" setup_packages ""
expect "the tests' set-up, noted apart from the program's" setup_packages --tests "dpkg-query"
expect "the tests' set-up again" setup_packages --tests ""
touch -d '2000-01-01' "$checkout/build/.setup-packages"
expect "set-up after dpkg changed something" setup_packages "dpkg-query"

expect "the first build" build_project "cmake --preset program
ninja "
expect "a build with the folder configured" build_project "ninja "
expect "the tests' build, in its own folder" build_project --tests "cmake --preset tests
ninja "
expect "the program's build after the tests'" build_project "ninja "
touch -d '2000-01-01' "$checkout/build/CMakeCache.txt"
expect "a build after the presets changed" build_project "cmake --preset program
ninja "
expect "the package of the program's build, made and installed" package_project "cpack -G DEB
$(as_root install -y -qq --reinstall "$checkout/build/quorvel-kt_5.3.0_amd64.deb")"
echo "PASS"
