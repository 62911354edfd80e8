# The two steps of every script, set-up and build, as shell functions that
# setup.sh, build.sh, run.sh and test.sh share. Sourced, they run in the
# caller's shell: with nothing to do, a start through run.sh costs Ninja's
# look at the files and hardly a process more than the program's own start.
# Each runs in the checkout, the current folder of its caller, and leaves
# that folder as it found it.

# The compiler, Qt with its plugins and Russian translations, the fonts the
# program maps its faces to, SQLite.
program_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-image-formats-plugins qt6-translations-l10n
  fonts-liberation2 fonts-dejavu-core
  libsqlite3-dev
)
# GoogleTest and Google Benchmark; clang for the fuzz build; the virtual
# display, input and window manager of the end-to-end tests, the X
# resources of a scaled desktop (xrdb), a window manager's requests sent
# as a task bar sends them (wmctrl), and the session and accessibility
# buses a screen reader reads the program over; the validators of the
# desktop entry and the metainfo; what cpack -G DEB calls, and lintian,
# which checks the package.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev libxcb1-dev libxcb-damage0-dev libxcb-xtest0-dev
  clang libclang-rt-14-dev
  xvfb xdotool x11-utils x11-xserver-utils wmctrl openbox imagemagick chromium
  dbus at-spi2-core python3-pyatspi
  desktop-file-utils appstream
  dpkg-dev fakeroot file lintian
)
# What cpack -G DEB calls.
package_packages=(dpkg-dev fakeroot file)

# The preset and build folder of a set: "" the program alone (build/),
# --package the program alone and what its package is made with (build/),
# --tests with the tests and the benchmarks (build-tests/).
steps_set() {
  case "$1" in
    --tests) preset=tests build=build-tests ;;
    "" | --package) preset=program build=build ;;
    *) return 1 ;;
  esac
}

# as_root COMMAND...: runs the command as root: as it is in a root shell,
# through sudo for another user.
as_root() {
  if [ "$EUID" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# setup_packages [--tests | --package]: installs, with apt-get, the Debian
# packages this machine lacks. The packages found installed are noted in
# the set's build folder: while dpkg has installed or removed nothing since
# (its status file is older than the note), they are installed still and
# dpkg is not asked; otherwise one query asks for all.
setup_packages() {
  local preset build
  steps_set "${1:-}" || { echo "usage: setup.sh [--tests]" >&2; return 2; }
  local packages=("${program_packages[@]}")
  case "${1:-}" in
    --tests) packages+=("${test_packages[@]}") ;;
    --package) packages+=("${package_packages[@]}") ;;
  esac
  local note=$build/.setup-packages noted=
  [ -f "$note" ] && read -r noted <"$note"
  [ "$noted" = "${packages[*]}" ] && [ /var/lib/dpkg/status -ot "$note" ] && return 0

  # A package dpkg has never heard of is missing too (it is named on stderr
  # and left out of the output).
  local -A installed=()
  local name
  while read -r name; do installed[$name]=1; done < <(
    dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null |
      awk '$(NF-2) == "install" && $(NF-1) == "ok" && $NF == "installed" {print $1}')
  local missing=()
  for name in "${packages[@]}"; do [ -n "${installed[$name]:-}" ] || missing+=("$name"); done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
  fi
  mkdir -p "$build"
  printf '%s\n' "${packages[*]}" >"$note"
}

# build_project [--tests]: configures and builds a set with its preset of
# CMakePresets.json (Ninja, RelWithDebInfo). A folder configured since the
# presets last changed is left to Ninja, which runs CMake again by itself
# when a CMakeLists.txt has changed; Ninja builds without cmake --build
# around it.
build_project() {
  local preset build
  steps_set "${1:-}" || { echo "usage: build.sh [--tests]" >&2; return 2; }
  if ! [ -f "$build/build.ninja" ] || ! [ "$build/CMakeCache.txt" -nt CMakePresets.json ]; then
    cmake --preset "$preset" >/dev/null || return
  fi
  (cd "$build" && exec ninja)
}

# package_project [BUILD_DIR]: makes the Debian package of a configured and
# built folder (build/ by default) with cpack, there, as
# quorvel-kt_<version>_<architecture>.deb, and installs it with apt-get,
# also over the same version installed before.
package_project() {
  local build=${1:-build} deb
  (cd "$build" && cpack -G DEB) || return
  deb=$(ls -t "$build"/quorvel-kt_*.deb | head -n1)
  [ -n "$deb" ] || { echo "package: cpack made no package in $build" >&2; return 1; }
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --reinstall "$(realpath "$deb")"
}
