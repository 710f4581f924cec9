#!/usr/bin/env bash
# Measures a level of hexpop in play on the software renderer at 720 x 1280
# under Xvfb, pinned to one core, with sound on SDL's dummy driver:
#  1. SHOTS shots aimed left, up and right in turn (xdotool clicks SHOT_GAP s
#     apart), then hexpop --debug's figures: game-thread allocations per
#     frame after start-up, CPU per drawn frame;
#  2. IDLE_SECONDS without input afterwards (music switched off in the
#     settings, MUSIC=1 keeps it on): the process's share of one core and,
#     per thread, its CPU ticks and voluntary context switches (wake-ups)
#     from /proc/PID/task/*.
# The X server (Xvfb) runs pinned to XCORE (default: CORE, beside the game)
# and its CPU is read from /proc before and after each part: the share of a
# core over the idle seconds, and per frame the game drew over the whole
# run.
# LEVEL (default 5) names the level; PLAY= (empty) leaves its level-info
# popup unpressed (a first run then goes straight into level 1); SHOTS=0
# measures idle only; RENDER_DRIVER= (empty) lets the game choose its
# renderer as a player's run does.
#
#   tools/measure/level-frames.sh [BUILD_DIR] [CORE]   (default build/release, core 2)
set -euo pipefail
build=${1:-build/release}
core=${2:-2}
level=${LEVEL:-5}
shots=${SHOTS:-12}
gap=${SHOT_GAP:-1.5}
idle=${IDLE_SECONDS:-10}
game="$build/src/app/hexpop"
[ -x "$game" ] || { echo "no $game: build it first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"; [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true' EXIT

sqlite3 "$work/settings.db" "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER,
    str_value TEXT, CHECK ((int_value IS NULL) <> (str_value IS NULL)));
    INSERT INTO settings VALUES ('key_setting_music', ${MUSIC:-0}, NULL);"

# The X server picks a free display and writes its number.
taskset -c "${XCORE:-$core}" Xvfb -displayfd 3 -screen 0 1280x1400x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
sleep 1
display=:$(cat "$work/display")
xcpu() { awk '{print $14 + $15}' "/proc/$xvfb/stat"; }
x_start=$(xcpu)
export DISPLAY=$display SDL_AUDIODRIVER=dummy
render_driver=${RENDER_DRIVER-software}
if [ -n "$render_driver" ]; then export SDL_RENDER_DRIVER=$render_driver; else unset SDL_RENDER_DRIVER; fi

taskset -c "$core" "$game" --bundle "$build/data/maps" --settings "$work/settings.db" --size 720x1280 \
    --level "$level" ${PLAY---play} --seed 7 --debug 2>"$work/debug.txt" &
pid=$!
sleep 4
window=$(xdotool search --sync --pid "$pid" | head -1)
for i in $(seq "$shots"); do
    x=$((160 + (i % 3) * 200))
    xdotool mousemove --window "$window" "$x" 300 click 1
    sleep "$gap"
done
sleep 3
stat() { for t in /proc/$pid/task/*; do
    printf "%s %s %s %s\n" "$(cat "$t/comm" | tr ' ' _)" "$(awk '{print $14 + $15}' "$t/stat")" \
        "$(awk '/^voluntary_ctxt_switches/ {print $2}' "$t/status")" \
        "$(awk '/^nonvoluntary_ctxt_switches/ {print $2}' "$t/status")"
done | sort; }
stat >"$work/before"
x_before=$(xcpu)
sleep "$idle"
stat >"$work/after"
x_after=$(xcpu)
hz=$(getconf CLK_TCK)
join "$work/before" "$work/after" | awk -v hz="$hz" -v s="$idle" '
    { cpu = $5 - $2; vol = $6 - $3; inv = $7 - $4; total += cpu; wake += vol
      printf "  thread %-16s %5.2f %% of a core, %6.1f wake-ups/s (%5.1f involuntary/s)\n", $1, cpu * 100 / hz / s, vol / s, inv / s }
    END { printf "idle in the level over %d s: %.2f %% of a core, %.1f wake-ups/s in all\n", s, total * 100 / hz / s, wake / s }'
kill "$pid"
wait "$pid" || true
x_end=$(xcpu)
drawn=$(sed -n 's/.* frames run, \([0-9]*\) drawn.*/\1/p' "$work/debug.txt")
awk -v hz="$hz" -v s="$idle" -v idle=$((x_after - x_before)) -v all=$((x_end - x_start)) -v drawn="${drawn:-0}" 'BEGIN {
    printf "X server: %.2f %% of a core while idle; %.2f s CPU over the run, %.3f ms per drawn frame (%d drawn)\n",
        idle * 100 / hz / s, all / hz, drawn ? all * 1000 / hz / drawn : 0, drawn }'
grep -E "allocations|CPU per drawn frame|wall time per drawn frame|presented|first frame" "$work/debug.txt"
