#!/usr/bin/env bash
# Configures and builds the project (Ninja, RelWithDebInfo: the presets
# "program" and "tests" of CMakePresets.json). With --tests it builds the
# program, the tests and the benchmarks into build-tests/; without, the
# program alone, which needs neither GoogleTest nor Google Benchmark, into
# build/. Each preset keeps its own folder, so that building one never
# reconfigures the other's.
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
