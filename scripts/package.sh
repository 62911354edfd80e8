#!/usr/bin/env bash
# Installs the program for every user of the machine as a Debian package:
# sets up what building the program and its package needs, builds the
# program alone into build/, makes the package there with cpack
# (build/quorvel-kt_<version>_<architecture>.deb) and installs it with
# apt-get. Works as it is in a root shell; for another user, the
# installations go through sudo.
#
#   package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/steps.sh
setup_packages --package
build_project
package_project
