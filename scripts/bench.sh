#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them. Extra arguments go to
# Google Benchmark (e.g. --benchmark_filter=Pool).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DHEXPOP_TESTS=OFF -DHEXPOP_BENCH=ON >/dev/null
cmake --build build/release
exec ./build/release/bench/hexpop_bench "$@"
