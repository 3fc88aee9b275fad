#!/usr/bin/env bash
# Builds the asan preset (AddressSanitizer and UndefinedBehaviorSanitizer, debug info, its own
# build folder) and runs every test under it, offscreen. A sanitizer finding fails its test. The
# sanitizer options and the leak suppressions come from the preset (CMakePresets.json).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset asan
cmake --build --preset asan -j"$(nproc)"
ctest --preset asan -j"$(nproc)"
