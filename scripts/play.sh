#!/usr/bin/env bash
# Sets up, builds (Release) and runs the game. Extra arguments go to hexpop.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DHEXPOP_TESTS=OFF -DHEXPOP_BENCH=OFF >/dev/null
cmake --build build/release
exec ./build/release/src/app/hexpop "$@"
