#!/usr/bin/env bash
# Configures and builds the project into build/ (Ninja, RelWithDebInfo:
# the presets "program" and "tests" of CMakePresets.json). With --tests it
# builds the tests and the benchmarks too; without, the program alone,
# which needs neither GoogleTest nor Google Benchmark.
#
#   build.sh [--tests]
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  --tests) preset=tests ;;
  "") preset=program ;;
  *) echo "usage: build.sh [--tests]" >&2; exit 2 ;;
esac
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --parallel
