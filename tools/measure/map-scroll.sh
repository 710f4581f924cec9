#!/usr/bin/env bash
# Scrolls the desktop game's level map from level 1 to the last level and
# back with the mouse wheel (a wheel click is one level), at 720 x 1280 with
# the software renderer under Xvfb, then quits and prints the game's --debug
# timings (CPU per drawn frame, mean and worst). Before, leaves the map
# still for 10 s and prints the game thread's CPU over that time.
#
#   tools/measure/map-scroll.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/../.."
game="${1:-build/release}/src/app/hexpop"
[ -x "$game" ] || { echo "no $game: build it first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A returning player with every daily gift taken: the bare map.
sqlite3 "$work/s.db" "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, str_value TEXT,
 CHECK ((int_value IS NULL) <> (str_value IS NULL)));
 INSERT INTO settings VALUES ('key_first_time', 1, NULL); INSERT INTO settings VALUES ('key_daily_count', 7, NULL);"
cat > "$work/run.sh" <<INNER
set -e
"$game" --map --debug --size 720x1280 --settings "$work/s.db" 2> "$work/err.txt" &
pid=\$!
sleep 2
wid=\$(xdotool search --sync --onlyvisible --pid \$pid | head -1)
xdotool mousemove --window \$wid 360 640
sleep 0.5
t0=\$(awk '{print \$14+\$15}' /proc/\$pid/task/\$pid/stat)
sleep 10
t1=\$(awk '{print \$14+\$15}' /proc/\$pid/task/\$pid/stat)
echo "still map: game thread \$((t1 - t0)) ticks of \$(getconf CLK_TCK) per second over 10 s"
xdotool click --repeat 3400 --delay 4 4
sleep 1
xdotool click --repeat 3400 --delay 4 5
sleep 1
kill -TERM \$pid
wait \$pid
grep -E "frames run|draw list|camera reached|allocations" "$work/err.txt"
INNER
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/run.sh"
