#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages this machine lacks: those that
# building and running the program needs, and with --tests also those of
# the tests, the benchmarks, the fuzz targets and the package test. Safe to
# run again.
#
#   setup.sh [--tests]
set -euo pipefail

# The compiler, Qt with its plugins and Russian translations, the fonts the
# program maps its faces to, SQLite.
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-image-formats-plugins qt6-translations-l10n
  fonts-liberation2 fonts-dejavu-core
  libsqlite3-dev
)
# GoogleTest and Google Benchmark; clang for the fuzz build; the virtual
# display, input and window manager of the end-to-end tests, the X
# resources of a scaled desktop (xrdb), and the session and accessibility
# buses a screen reader reads the program over; the validators of the
# desktop entry and the metainfo; what cpack -G DEB calls.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev libxcb1-dev libxcb-damage0-dev libxcb-xtest0-dev
  clang libclang-rt-14-dev
  xvfb xdotool x11-utils x11-xserver-utils openbox imagemagick chromium
  dbus at-spi2-core python3-pyatspi
  desktop-file-utils appstream
  dpkg-dev fakeroot file
)

case "${1:-}" in
  --tests) packages+=("${test_packages[@]}") ;;
  "") ;;
  *) echo "usage: setup.sh [--tests]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi
