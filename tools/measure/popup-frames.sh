#!/usr/bin/env bash
# Measures the popups of hexpop on the software renderer at 720 x 1280 under
# Xvfb, the way a player uses them: on the home screen the back key (Esc,
# sent with xdotool) opens the settings popup and closes it again, CYCLES
# times, 0.7 s apart; then the popup is opened once more and the CPU the
# program uses over IDLE_SECONDS without input is read from /proc. Prints
# hexpop --debug's figures for the drawn frames in which a popup animated
# (mean and worst game-thread CPU) and the idle share of one core. The game
# runs pinned to core CORE.
#
#   tools/measure/popup-frames.sh [HEXPOP_BINARY]
set -euo pipefail
cd "$(dirname "$0")/../.."
HEXPOP=${1:-build/release/src/app/hexpop}
CYCLES=${CYCLES:-10}
IDLE_SECONDS=${IDLE_SECONDS:-10}
CORE=${CORE:-3}
bundle="$(dirname "$HEXPOP")/../../data/maps"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/run.sh" <<SCRIPT
#!/usr/bin/env bash
taskset -c $CORE "$HEXPOP" --home --size 720x1280 --debug --settings "$work/settings.db" \\
    --bundle "$bundle" 2> "$work/debug.log" &
pid=\$!
sleep 3
wid=\$(xdotool search --sync --pid \$pid | head -1)
xdotool windowfocus --sync \$wid 2>/dev/null || true
for i in \$(seq $CYCLES); do xdotool key Escape; sleep 0.7; xdotool key Escape; sleep 0.7; done
xdotool key Escape; sleep 1.5
t0=\$(awk '{print \$14+\$15}' /proc/\$pid/stat); sleep $IDLE_SECONDS; t1=\$(awk '{print \$14+\$15}' /proc/\$pid/stat)
echo "idle with the settings popup open: \$(( (t1 - t0) * 100 / $IDLE_SECONDS / \$(getconf CLK_TCK) )).\$(( (t1 - t0) * 1000 / $IDLE_SECONDS / \$(getconf CLK_TCK) % 10 )) % of a core over $IDLE_SECONDS s"
kill -TERM \$pid; wait \$pid || true
SCRIPT
chmod +x "$work/run.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$work/run.sh"
grep -E "popup animations|frames run|popup frame" "$work/debug.log"
