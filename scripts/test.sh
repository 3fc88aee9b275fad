#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the debug preset (warnings as errors) and runs every test
# offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset debug
cmake --build --preset debug -j"$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --preset debug -j"$(nproc)"
