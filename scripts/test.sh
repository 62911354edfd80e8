#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the project and runs every test
# through CTest. With clang present, also builds the libFuzzer targets in
# build-fuzz/ and lets CTest run them on a bounded number of inputs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh

status=0
if command -v clang++ >/dev/null; then
  cmake -S . -B build-fuzz -G Ninja -DQVKT_FUZZ=ON \
        -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build-fuzz --parallel
  ctest --test-dir build-fuzz --output-on-failure || status=1
fi
ctest --test-dir build --output-on-failure -j "$(nproc)" || status=1
exit $status
