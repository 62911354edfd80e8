#!/usr/bin/env bash
# Sets up a fresh Debian machine with what the program needs, builds the
# program and starts it; the arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
exec build/quorvel "$@"
