#!/usr/bin/env bash
# Measures the memory of the desktop game in a level on the software
# renderer at 720 x 1280 under Xvfb: the game's resident memory split into
# private and shared pages (/proc/PID/smaps_rollup), its heap (the [heap]
# mapping and anonymous mappings), and the growth of the X server's resident
# memory since before the game started. The figure of record is RSS + X
# growth; the window's shared-memory surface counts in both. Beside it, PSS
# (shared pages divided among the processes that map them) + X growth. LEVEL of the main bundle is entered
# through its Play; the figures are read SETTLE seconds later.
#
#   tools/measure/memory.sh [BUILD_DIR] [RUNS]   (default build/release, 3)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
runs=${2:-3}
LEVEL=${LEVEL:-5}
SETTLE=${SETTLE:-6}
game="$build/src/app/hexpop"
[ -x "$game" ] || { echo "no $game: build it first" >&2; exit 2; }
work=$(mktemp -d)
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT

kb() { awk -v k="$1:" '$1 == k {print $2}' "$2"; }
for run in $(seq "$runs"); do
    display=:$((150 + RANDOM % 100))
    Xvfb "$display" -screen 0 1280x1400x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
    x0=$(kb VmRSS /proc/$xvfb/status)
    DISPLAY=$display SDL_AUDIODRIVER=dummy "$game" --bundle "$build/data/maps" \
        --settings "$work/settings.db" --size 720x1280 --level "$LEVEL" --play >/dev/null 2>&1 &
    pid=$!
    sleep "$SETTLE"
    cp /proc/$pid/smaps_rollup "$work/rollup"
    heap=$(awk '/^[0-9a-f]+-[0-9a-f]+ /{name=$6} /^Rss:/{if (name == "" || name == "[heap]") s += $2} END{print s}' /proc/$pid/smaps)
    x1=$(kb VmRSS /proc/$xvfb/status)
    kill "$pid"; wait "$pid" 2>/dev/null || true
    kill "$xvfb"; wait "$xvfb" 2>/dev/null || true
    xvfb=""
    rm -f "$work/settings.db"
    awk -v heap="$heap" -v xg="$((x1 - x0))" -v run="$run" '
        /^Rss:/ {rss = $2} /^Shared_Clean:/ {sc = $2} /^Shared_Dirty:/ {sd = $2}
        /^Private_Clean:/ {pc = $2} /^Private_Dirty:/ {pd = $2} /^Pss:/ {pss = $2}
        END {printf "run %d: RSS %.1f MB (private %.1f, shared %.1f; heap and anonymous %.1f) + X growth %.1f MB = %.1f MB; PSS %.1f + X growth = %.1f MB\n",
                    run, rss / 1024, (pc + pd) / 1024, (sc + sd) / 1024, heap / 1024, xg / 1024, (rss + xg) / 1024,
                    pss / 1024, (pss + xg) / 1024}' "$work/rollup"
done
