#!/usr/bin/env bash
# Sets up, builds (Debug with AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs every test, then fuzzes the level parser for 60 s
# (FUZZ_SECONDS=N for longer; scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build/debug -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHEXPOP_SANITIZE=ON -DHEXPOP_BENCH=OFF
cmake --build build/debug
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/debug --output-on-failure -j "$(nproc)"
./scripts/fuzz.sh
