#!/usr/bin/env bash
# Fuzzes the level parser, the level checks and the write-back round trip
# with libFuzzer (clang, AddressSanitizer, UndefinedBehaviorSanitizer) for
# SECONDS seconds (default: $FUZZ_SECONDS, else 60), seeded with the
# hand-made and the test levels:
#   ./scripts/fuzz.sh          # what the test command runs
#   ./scripts/fuzz.sh 3600     # an hour
# The corpus grows in build/fuzz/corpus from run to run; an input that fails
# is kept as build/fuzz/crash-* and the script fails. The full log is
# build/fuzz/fuzz.log.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-${FUZZ_SECONDS:-60}}"
cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build/fuzz
mkdir -p build/fuzz/corpus
status=0
./build/fuzz/level_fuzz -max_total_time="$seconds" -print_final_stats=1 -dict=fuzz/level.dict \
  -artifact_prefix=build/fuzz/ build/fuzz/corpus levels/hand levels/test >build/fuzz/fuzz.log 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  tail -n 60 build/fuzz/fuzz.log
  echo "fuzz: failed (status $status); the failing input is in build/fuzz/" >&2
  exit "$status"
fi
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' build/fuzz/fuzz.log)
echo "fuzz: ${runs} runs of the level parser, checks and round trip in ${seconds} s, no failure"
