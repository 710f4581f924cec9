#!/usr/bin/env bash
# Measures hexpop and two bubble shooters packaged by Debian, frozen-bubble
# and xbubble, the same way in one run, each on a fresh Xvfb server of the
# same size:
#   first frame  time from exec until the screen shows at least half of what
#                it shows once the program has settled (a loading message
#                does not count, a menu or a level does), polled by
#                first_frame.py through the project's screen probe
#                (build/release/tools/measure/libhexpop_screen_share.so)
#   idle CPU     share of one core used over IDLE_SECONDS, starting SETTLE
#                seconds after the first frame, with no input
#   memory       resident memory of the program's processes plus the growth
#                of the X server's resident memory since before the start
# Sound goes to SDL's dummy driver for all three. Run as root (it installs
# the peers and the X tools when they are missing). PEERS=0 measures hexpop
# alone (nothing installed beyond the X tools of scripts/install-deps.sh).
# START chooses how hexpop starts:
#   offer      (default) --level 1 with the player's own settings: the map
#              with level 1 offered
#   first      a first run on a fresh settings file each time: straight into
#              level 1
#   returning  a returning player (levels 1-11 won, level 12 reached) on a
#              fresh copy of such a settings file each time: the map
#
#   tools/measure/compare-peers.sh [HEXPOP_BINARY]
set -euo pipefail
cd "$(dirname "$0")/../.."
HEXPOP=${1:-build/release/src/app/hexpop}
IDLE_SECONDS=${IDLE_SECONDS:-10}
SETTLE=${SETTLE:-5}
SHARE=${SHARE:-50}
SCREEN=${SCREEN:-720x1280x24}
DISPLAY_NUMBER=${DISPLAY_NUMBER:-91}
PEERS=${PEERS:-1}
START=${START:-offer}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

need=()
wanted=(/usr/bin/xwd:x11-apps /usr/bin/Xvfb:xvfb /usr/bin/bc:bc /usr/bin/sqlite3:sqlite3)
[ "$PEERS" = 0 ] || wanted+=(/usr/games/frozen-bubble:frozen-bubble /usr/games/xbubble:xbubble)
for p in "${wanted[@]}"; do
  [ -x "${p%%:*}" ] || need+=("${p##*:}")
done
if [ ${#need[@]} -gt 0 ]; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}" >/dev/null
fi
[ -x "$HEXPOP" ] || { echo "no $HEXPOP: build it first (./scripts/play.sh builds it)" >&2; exit 2; }

# A settings file of a player who has won levels 1-11 with three stars.
progress_settings() {
  local sql="CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, str_value TEXT,
    CHECK ((int_value IS NULL) <> (str_value IS NULL)));
    INSERT INTO settings VALUES ('key_first_time', 1, NULL), ('key_current_level', 12, NULL),
    ('key_playing_level', 12, NULL);"
  for level in $(seq 11); do sql+="INSERT INTO settings VALUES ('key_star_level_$level', 3, NULL);"; done
  sqlite3 "$1" "$sql"
}
# Made fresh before each run of hexpop, so every run starts alike.
prepare_start() {
  case "$START" in
    first) rm -f "$WORK"/settings.db* ;;
    returning) rm -f "$WORK"/settings.db* && cp "$WORK/progress.db" "$WORK/settings.db" ;;
  esac
}
case "$START" in
  offer) HEXPOP_ARGS=(--level 1) ;;
  first) HEXPOP_ARGS=(--settings "$WORK/settings.db") ;;
  returning) progress_settings "$WORK/progress.db"; HEXPOP_ARGS=(--settings "$WORK/settings.db") ;;
  *) echo "START is offer, first or returning, not $START" >&2; exit 2 ;;
esac
[ -e build/release/tools/measure/libhexpop_screen_share.so ] || [ -n "${SCREEN_SHARE_LIBRARY:-}" ] ||
  { echo "no screen probe: build it (cmake --build build/release)" >&2; exit 2; }

rss_kb() { awk '/VmRSS/{s+=$2} END{print s+0}' "$@" 2>/dev/null || echo 0; }
# The program's process and its children.
tree_pids() { echo "$1"; pgrep -P "$1" || true; }
cpu_ticks() { local s=0; for p in $(tree_pids "$1"); do s=$((s + $(awk '{print $14+$15}' /proc/$p/stat 2>/dev/null || echo 0))); done; echo $s; }

start_x() {
  Xvfb ":$DISPLAY_NUMBER" -screen 0 "$SCREEN" -nolisten tcp >/dev/null 2>&1 &
  XVFB=$!
  for _ in $(seq 50); do DISPLAY=":$DISPLAY_NUMBER" xwd -root -silent >/dev/null 2>&1 && break; sleep 0.1; done
  prepare_start
}
stop() {
  kill "$1" 2>/dev/null || true; pkill -P "$1" 2>/dev/null || true
  sleep 0.5; kill "$XVFB" 2>/dev/null || true; wait 2>/dev/null || true
}

# Pass 1: the first frame, polling the screen.
first_frame() {
  start_x
  DISPLAY=":$DISPLAY_NUMBER" SDL_AUDIODRIVER=dummy python3 tools/measure/first_frame.py "$SHARE" 6 "$@"
  sleep 0.3; kill "$XVFB" 2>/dev/null || true; wait 2>/dev/null || true
}

# Pass 2: idle CPU and memory, with nothing else talking to the server.
steady() {
  start_x
  local x0 pid c0 c1 rss=0 x1 tck
  x0=$(rss_kb /proc/$XVFB/status)
  DISPLAY=":$DISPLAY_NUMBER" SDL_AUDIODRIVER=dummy "$@" >/dev/null 2>&1 &
  pid=$!
  sleep "$SETTLE"
  c0=$(cpu_ticks $pid)
  sleep "$IDLE_SECONDS"
  c1=$(cpu_ticks $pid)
  for p in $(tree_pids $pid); do rss=$((rss + $(rss_kb /proc/$p/status))); done
  x1=$(rss_kb /proc/$XVFB/status)
  tck=$(getconf CLK_TCK)
  stop $pid
  echo "$(echo "scale=1; 100 * ($c1 - $c0) / $tck / $IDLE_SECONDS" | bc) $((rss / 1024)) $(((x1 - x0) / 1024))"
}

measure() {
  local name=$1; shift
  local first runs=() cpu rss xg
  for _ in 1 2 3; do runs+=("$(first_frame "$@")"); done
  first=$(printf "%s\n" "${runs[@]}" | sort -n | sed -n 2p)
  read -r cpu rss xg < <(steady "$@")
  printf "%-14s first frame %6s ms (median of %s)   idle CPU %5s %%   RSS %4d MB + X growth %3d MB = %4d MB\n" \
    "$name" "$first" "$(IFS=/; echo "${runs[*]}")" "$cpu" "$rss" "$xg" $((rss + xg))
}

measure hexpop "$HEXPOP" "${HEXPOP_ARGS[@]}"
[ "$PEERS" = 0 ] && exit 0
measure frozen-bubble /usr/games/frozen-bubble --no-fullscreen
measure xbubble /usr/games/xbubble
