#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages this machine lacks: those that
# building and running the program needs, and with --tests also those of
# the tests, the benchmarks, the fuzz targets and the package test. Safe to
# run again (see steps.sh).
#
#   setup.sh [--tests]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/steps.sh
setup_packages "$@"
