#!/usr/bin/env bash
# Builds the fuzz preset (clang's libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs each fuzz target, one after the other, for SECONDS (default 60) on its seeds in
# fuzz/corpus/<target>/. Inputs that reach new code are kept in build/fuzz/corpus/<target>/ for
# the next run; an input that crashes is written to build/fuzz/artifacts/ and fails the script.
#   scripts/fuzz.sh [SECONDS] [TARGET...]     targets: translator numedit script serial
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(translator numedit script serial)

./scripts/install-deps.sh
cmake --preset fuzz
cmake --build --preset fuzz -j"$(nproc)"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tests/sanitizers/lsan.supp}"
mkdir -p build/fuzz/artifacts
status=0
for target in "${targets[@]}"; do
  work="build/fuzz/corpus/$target"
  log="build/fuzz/$target.log"
  mkdir -p "$work"
  if build/fuzz/fuzz/"fuzz_$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="build/fuzz/artifacts/$target-" \
       "$work" "fuzz/corpus/$target" > "$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz_$target: ${seconds} s, ${runs:-?} inputs, no finding"
  else
    echo "fuzz_$target: FAILED (log: $log)"
    tail -n 40 "$log"
    status=1
  fi
done
exit $status
