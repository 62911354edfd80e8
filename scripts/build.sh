#!/usr/bin/env bash
# Configures and builds the project into build/ (Ninja, RelWithDebInfo).
# With --tests it builds the tests and the benchmarks too; without, the
# program alone, which needs neither GoogleTest nor Google Benchmark.
#
#   build.sh [--tests]
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  --tests) testing=ON ;;
  "") testing=OFF ;;
  *) echo "usage: build.sh [--tests]" >&2; exit 2 ;;
esac
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=$testing >/dev/null
cmake --build build --parallel
