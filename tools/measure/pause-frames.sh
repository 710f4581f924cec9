#!/usr/bin/env bash
# Measures the pause popup over a level in the desktop game (the home
# screen's settings popup: popup-frames.sh), software
# renderer at 720 x 1280 under Xvfb, pinned to one core:
#  1. the game-thread CPU of every drawn frame of a popup's show and hide
#     animation (the pause popup opened and closed with Esc ten times over a
#     level), as hexpop --debug reports it;
#  2. the CPU the game uses over 10 s without input on a static popup
#     screen (the pause popup open).
#
#   tools/measure/pause-frames.sh [BUILD_DIR] [CORE]   (default build/release, core 2)
set -euo pipefail
build=${1:-build/release}
core=${2:-2}
game="$build/src/app/hexpop"
[ -x "$game" ] || { echo "no $game: build it first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"; [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true' EXIT

display=:$((50 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1400x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software

taskset -c "$core" "$game" --bundle "$build/data/maps" --settings "$work/settings.db" --size 720x1280 \
    --level 5 --play --debug 2>"$work/debug.txt" &
pid=$!
sleep 4
window=$(xdotool search --sync --pid "$pid" | head -1)
for _ in $(seq 10); do
    xdotool key --window "$window" Escape
    sleep 0.8
    xdotool key --window "$window" Escape
    sleep 0.8
done
xdotool key --window "$window" Escape
sleep 1
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(ticks)
sleep 10
after=$(ticks)
hz=$(getconf CLK_TCK)
awk -v t=$((after - before)) -v hz="$hz" 'BEGIN { printf "static pause popup: %.2f %% of a core over 10 s\n", t * 100 / hz / 10 }'
kill "$pid"
wait "$pid" || true
grep -E "first frame|popup animations|CPU per drawn frame" "$work/debug.txt"
