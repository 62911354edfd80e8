#!/usr/bin/env bash
# Sets up a fresh Debian machine with what the program needs, builds the
# program into build/ and starts it; the arguments go to the program. The
# steps run in this shell (steps.sh): with nothing to install or build, the
# program starts nearly as fast as build/quorvel started by hand.
set -euo pipefail
# The checkout, the folder above this script's, without a process for it.
case $0 in */*) cd "${0%/*}" ;; esac
cd ..
source scripts/steps.sh
setup_packages
build_project
exec build/quorvel "$@"
