#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the project and runs every test
# through CTest: once in the normal build, once built with AddressSanitizer
# and UndefinedBehaviorSanitizer (halting on the first error, leaks
# reported). With clang present, also builds the libFuzzer targets in
# build-fuzz/ and lets CTest run them on a bounded number of inputs. Each
# build is a preset of CMakePresets.json, which also holds the sanitizers'
# run-time options.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --tests
bash scripts/build.sh --tests

status=0
# Runs the tests of a test preset: the end-to-end tests, which share a busy
# machine with real X servers and window managers, each once more when it
# fails (failing twice fails the run); every other test once.
run_tests() {
  local result=0
  ctest --preset "$1" -j "$(nproc)" -LE e2e || result=1
  ctest --preset "$1" -j "$(nproc)" -L e2e --repeat until-pass:2 || result=1
  return $result
}
if command -v clang++ >/dev/null; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz --parallel
  ctest --preset fuzz || status=1
fi
run_tests tests || status=1

cmake --preset asan >/dev/null
cmake --build --preset asan --parallel
run_tests asan || status=1
exit $status
