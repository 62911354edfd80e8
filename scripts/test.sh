#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the project and runs every test
# through CTest: once in the normal build, once built with AddressSanitizer
# and UndefinedBehaviorSanitizer (halting on the first error, leaks
# reported). With clang present, also builds the libFuzzer targets in
# build-fuzz/ and lets CTest run them on a bounded number of inputs. Each
# build is a preset of CMakePresets.json, which also holds the sanitizers'
# run-time options; a test that fails is run once more before it counts as
# failed (the end-to-end tests share a busy machine with real X servers and
# window managers), and one that fails twice fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --tests
bash scripts/build.sh --tests

status=0
if command -v clang++ >/dev/null; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz --parallel
  ctest --preset fuzz || status=1
fi
ctest --preset tests -j "$(nproc)" || status=1

cmake --preset asan >/dev/null
cmake --build --preset asan --parallel
ctest --preset asan -j "$(nproc)" || status=1
exit $status
