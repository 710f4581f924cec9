#!/usr/bin/env bash
# Measures the game-thread CPU of the desktop game's drawn frames while shots
# pop and drop, on the software renderer at 720 x 1280 under Xvfb: the
# every-kind level of the test bundle (level 8) entered through its Play,
# a fan of SHOTS shots replayed, the game pinned to core CORE and stopped
# SECONDS after its start. Prints hexpop --debug's figures per run (mean and
# worst CPU per drawn frame, the draw list's, allocations), RUNS runs, and
# the X server's (Xvfb's, pinned to XCORE, default CORE) CPU over each run,
# in all and per drawn frame.
#
#   tools/measure/cascade-frames.sh [BUILD_DIR] [CORE] [RUNS]   (default build/release, 3, 3)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
core=${2:-3}
runs=${3:-3}
SHOTS=${SHOTS:-15}
SECONDS_PER_RUN=${SECONDS_PER_RUN:-40}
LEVEL=${LEVEL:-8}
BUNDLE=${BUNDLE:-$build/data/test_maps}
game="$build/src/app/hexpop"
[ -x "$game" ] || { echo "no $game: build it first" >&2; exit 2; }
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] && cp "$work/debug.txt" "$KEEP"; rm -rf "$work"; [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true' EXIT
for i in $(seq 0 $((SHOTS - 1))); do echo "shoot $(( (i * 37) % 120 - 60 ))"; done > "$work/shots.txt"

for run in $(seq "$runs"); do
    rm -f "$work/settings.db"
    # The X server picks a free display and writes its number.
    taskset -c "${XCORE:-$core}" Xvfb -displayfd 3 -screen 0 1280x1400x24 -nolisten tcp 3>"$work/display" \
        >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
    display=:$(cat "$work/display")
    x_start=$(awk '{print $14 + $15}' "/proc/$xvfb/stat")
    DISPLAY=$display SDL_AUDIODRIVER=dummy \
        timeout -s TERM "$SECONDS_PER_RUN" taskset -c "$core" "$game" --bundle "$BUNDLE" \
        --settings "$work/settings.db" --size 720x1280 --level "$LEVEL" --play --seed 7 \
        --script "$work/shots.txt" --debug >/dev/null 2>"$work/debug.txt" || true
    x_cpu=$(( $(awk '{print $14 + $15}' "/proc/$xvfb/stat") - x_start ))
    kill "$xvfb"
    wait "$xvfb" 2>/dev/null || true
    xvfb=
    echo "run $run:"
    drawn=$(sed -n 's/.* frames run, \([0-9]*\) drawn.*/\1/p' "$work/debug.txt")
    awk -v hz="$(getconf CLK_TCK)" -v x="$x_cpu" -v drawn="${drawn:-0}" 'BEGIN {
        printf "  X server: %.2f s CPU over the run, %.3f ms per drawn frame (%d drawn)\n",
            x / hz, drawn ? x * 1000 / hz / drawn : 0, drawn }'
    [ -n "${KEEP:-}" ] && cp "$work/debug.txt" "$KEEP.$run"
    grep -E "first frame|CPU per drawn frame|wall time per drawn frame|presented|building the draw list|allocations after|pictures made|pictures:" "$work/debug.txt" | sed 's/^/  /'
done
