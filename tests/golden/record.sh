#!/usr/bin/env bash
# Re-records every golden replay with the given build's hexpop-sim, for a
# change that is meant to alter play. Review the diff before committing.
#   tests/golden/record.sh [BUILD_DIR]   (default build/debug)
set -euo pipefail
cd "$(dirname "$0")"
build=${1:-../../build/debug}
for script in *.sim; do
  cmake -DSIM="$build/src/app/hexpop-sim" -DBUNDLE="$build/data/test_maps" -DNAME="${script%.sim}" \
    -DDIR="$PWD" -DRECORD=ON -P RunGolden.cmake
done
