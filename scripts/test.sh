#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the project and runs every test
# through CTest: once in the normal build, once built with AddressSanitizer
# and UndefinedBehaviorSanitizer (halting on the first error, leaks
# reported). With clang present, also builds the libFuzzer targets in
# build-fuzz/ and lets CTest run them on a bounded number of inputs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --tests
bash scripts/build.sh --tests

status=0
# Runs the tests of a build folder: the end-to-end tests, which share a busy
# machine with real X servers and window managers, each once more when it
# fails (failing twice fails the run); every other test once.
run_tests() {
  local result=0
  ctest --test-dir "$1" --output-on-failure -j "$(nproc)" -LE e2e || result=1
  ctest --test-dir "$1" --output-on-failure -j "$(nproc)" -L e2e --repeat until-pass:2 || result=1
  return $result
}
if command -v clang++ >/dev/null; then
  cmake -S . -B build-fuzz -G Ninja -DQVKT_FUZZ=ON \
        -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build-fuzz --parallel
  ctest --test-dir build-fuzz --output-on-failure || status=1
fi
run_tests build || status=1

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQVKT_SANITIZE=ON \
      -DBUILD_TESTING=ON -DQVKT_BENCHMARKS=OFF >/dev/null
cmake --build build-asan --parallel
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
run_tests build-asan || status=1
exit $status
