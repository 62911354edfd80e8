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
# A test that fails is run once more before it counts as failed: the
# end-to-end tests share a busy machine with real X servers and window
# managers. A test that fails twice fails the run.
retry="--repeat until-pass:2"
if command -v clang++ >/dev/null; then
  cmake -S . -B build-fuzz -G Ninja -DQVKT_FUZZ=ON \
        -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build-fuzz --parallel
  ctest --test-dir build-fuzz --output-on-failure || status=1
fi
ctest --test-dir build --output-on-failure -j "$(nproc)" $retry || status=1

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQVKT_SANITIZE=ON \
      -DBUILD_TESTING=ON -DQVKT_BENCHMARKS=OFF >/dev/null
cmake --build build-asan --parallel
ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0" \
LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
  ctest --test-dir build-asan --output-on-failure -j "$(nproc)" $retry || status=1
exit $status
