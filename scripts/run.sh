#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the project and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
if [ -x build/quorvel ]; then
  exec build/quorvel "$@"
fi
echo "Quorvel-KT is built, but it has no main window yet: there is nothing to start."
