#!/usr/bin/env bash
# Configures and builds the project with a preset of CMakePresets.json: with
# --tests the program, the tests and the benchmarks into build-tests/
# (preset "tests"); without, the program alone, which needs neither
# GoogleTest nor Google Benchmark, into build/ (preset "program"). Each
# preset keeps its own folder, so that building one never reconfigures the
# other's.
#
#   build.sh [--tests]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/steps.sh
build_project "$@"
