#!/usr/bin/env bash
# The set-up and build steps of the scripts (scripts/steps.sh) in a checkout
# of their own, with dpkg-query, apt-get, sudo, cmake and ninja replaced by
# stand-ins that note each call: a missing package is installed; with
# nothing to do, dpkg is not asked and CMake does not configure again,
# until dpkg or the presets change.
#
#   steps_test.sh SOURCE_DIR
set -euo pipefail
steps=$(realpath "$1/scripts/steps.sh")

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

root=yes
[ "$(id -u)" -eq 0 ] || root=no
install() { [ "$root" = yes ] && echo "apt-get $*" || echo "sudo apt-get $*"; }

echo qt6-base-dev >"$tmp/absent"
expect "the first set-up, a package missing" setup_packages \
    "dpkg-query
$(install update -qq)
$(install install -y -qq qt6-base-dev)"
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
echo "PASS"
