#!/usr/bin/env bash
# Regenerates the screenshots of docs/screenshots with the game's
# screenshot mode, under Xvfb (540 x 960, fixed frames of 1/60 s, seed 1,
# fresh settings each). Levels are entered through their level-info popup's
# Play, as a player enters them.
#
#   scripts/screenshots.sh [BUILD_DIR] [OUT_DIR]   (default build/release, docs/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
out=${2:-docs/screenshots}
game="$build/src/app/hexpop"
[ -x "$game" ] || { echo "no $game: build it first" >&2; exit 2; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "shoot 5" > "$work/rotating.txt"

# NAME BUNDLE LEVEL FRAMES [SCRIPT [POPUP]]: level LEVEL played from its
# level-info popup (BUNDLE a name under the build's data folder or a path).
shot() {
    local name=$1 bundle=$2 level=$3 frames=$4 script=${5:-} popup=${6:-}
    [[ "$bundle" == */* ]] || bundle="$build/data/$bundle"
    rm -f "$work/settings.db"
    xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --bundle "$bundle" --settings "$work/settings.db" \
        --size 540x960 --level "$level" --play --frames "$frames" ${script:+--script "$script"} \
        ${popup:+--popup "$popup"} --screenshot "$out/$name.png" | grep '^screenshot:'
}

# NAME LEVEL FRAMES: the level-info popup of LEVEL over the home screen
# (a first run, which goes into level 1, is not: --level offers LEVEL).
offer() {
    local name=$1 level=$2 frames=$3
    rm -f "$work/settings.db"
    xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --bundle "$build/data/maps" --settings "$work/settings.db" \
        --size 540x960 --level "$level" --frames "$frames" --screenshot "$out/$name.png" | grep '^screenshot:'
}

shot level1 maps 1 120
shot every-kind test_maps 8 120
shot tall-level-mid-scroll maps 3290 45
shot rotating-mid-spin maps 10 110 "$work/rotating.txt"

# A profile that has reached level REACHED: every level before it won,
# stars 1 to 3 by turns, a crown on all but every fourth (retried); GIFTS
# daily gifts taken (7, the default: none is offered any more), the last
# on another day than today; EXTRA more SQL inserts.
profile() {
    local db=$1 reached=$2 gifts=${3:-7} extra=${4:-}
    rm -f "$db"
    {
        echo "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, str_value TEXT,"
        echo " CHECK ((int_value IS NULL) <> (str_value IS NULL)));"
        echo "BEGIN;"
        for key in key_current_level key_playing_level; do
            echo "INSERT INTO settings VALUES ('$key', $reached, NULL);"
        done
        echo "INSERT INTO settings VALUES ('key_first_time', 1, NULL);"
        echo "INSERT INTO settings VALUES ('key_gold', 340, NULL);"
        echo "INSERT INTO settings VALUES ('key_daily_count', $gifts, NULL);"
        echo "INSERT INTO settings VALUES ('key_daily_gift', $(( $(date -u +%-d) % 28 + 1 )), NULL);"
        for ((l = 1; l < reached; ++l)); do
            echo "INSERT INTO settings VALUES ('key_star_level_$l', $(((l * 7) % 3 + 1)), NULL);"
            echo "INSERT INTO settings VALUES ('key_crown_level_$l', $((l % 4 == 0 ? -1 : 1)), NULL);"
        done
        echo "$extra"
        echo "COMMIT;"
    } | sqlite3 "$db"
}

# NAME REACHED FRAMES [POPUP [GIFTS [EXTRA]]]: the bare level map of a
# player who reached that level, with a popup opened over it.
map_shot() {
    local name=$1 reached=$2 frames=$3 popup=${4:-} gifts=${5:-7} extra=${6:-}
    profile "$work/settings.db" "$reached" "$gifts" "$extra"
    xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --bundle "$build/data/maps" --settings "$work/settings.db" \
        --size 540x960 --home ${popup:+--popup "$popup"} --frames "$frames" \
        --screenshot "$out/$name.png" | grep '^screenshot:'
}

map_shot map-new-player 1 30
map_shot map-mid-game 48 30
map_shot map-chest-level 19 30
map_shot main-menu-bar 1 30
map_shot settings-popup 1 60 PopupSetting
# Quests: the easy one (5 stars) at its target, the others on their way.
quests="INSERT INTO settings VALUES ('key_quest_id0', 1, NULL); INSERT INTO settings VALUES ('key_quest_progress0', 5, NULL);
INSERT INTO settings VALUES ('key_quest_id1', 4, NULL); INSERT INTO settings VALUES ('key_quest_progress1', 22, NULL);
INSERT INTO settings VALUES ('key_quest_id2', 12, NULL); INSERT INTO settings VALUES ('key_quest_progress2', 1, NULL);"
map_shot quest-popup 30 60 PopupQuest 7 "$quests"
map_shot chest-popup 30 120 PopupOpenChest
map_shot daily-gift 30 60 "" 2
# A chest's coins collected on the map, on their way to the menu bar's
# coin counter.
echo "press PopupOpenChest OnOpen" > "$work/collect.txt"
profile "$work/settings.db" 30
xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --bundle "$build/data/maps" --settings "$work/settings.db" \
    --size 540x960 --home --popup PopupOpenChest --script "$work/collect.txt" --frames 115 \
    --screenshot "$out/map-coins-flying.png" | grep '^screenshot:'

# The chain after a won level on the map: level 9 of the tests' walk
# levels won (orange, the loaded colour, on the right), Next pressed, and the
# chest of level 10 opened on the map.
"$build/src/app/hexpop-levels" build tests/sim/data/walk "$work/walk_maps" >/dev/null
printf 'land 8 4\npress PopupResult OnNext\n' > "$work/next.txt"
profile "$work/settings.db" 9
xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --bundle "$work/walk_maps" --settings "$work/settings.db" \
    --size 540x960 --level 9 --play --script "$work/next.txt" --frames 900 \
    --screenshot "$out/map-level-chest-opened.png" | grep '^screenshot:'

# The level flow's popups. The results come from the tests' one-shot
# levels: level 19 is won by a shot into the block of the loaded colour
# (orange with seed 1, the right block) and lost by a shot into the other.
"$build/src/app/hexpop-levels" build tests/sim/data/flow "$work/flow_maps" >/dev/null
echo "land 8 4" > "$work/win.txt"
echo "land 1 4" > "$work/lose.txt"
offer level-info-popup 15 40
shot result-won "$work/flow_maps" 19 500 "$work/win.txt"
shot result-lost "$work/flow_maps" 19 500 "$work/lose.txt"
# Level 40 of the same levels holds pairs of bubbles between stones: three
# shots that each pop a pair charge the Bomb half way ("ComboX3"), six
# power it ("BOMB POWER!!!").
printf 'land 1 6\nland 4 6\nland 7 6\n' > "$work/charge.txt"
{ cat "$work/charge.txt"; printf 'land 0 4\nland 3 4\nland 6 4\n'; } > "$work/power.txt"
shot bomb-charge "$work/flow_maps" 40 255 "$work/charge.txt"
shot bomb-power "$work/flow_maps" 40 360 "$work/power.txt"
shot pause-popup maps 5 200 "" PopupPause
shot leave-level-popup maps 5 200 "" PopupLoseLife

# The in-game bar's booster buttons: all locked (level 3), the Fire
# Bubble's introduction with its panel (level 5), and the shooter's swap
# tutorial (level 2).
shot ingame-boosters-locked maps 3 200
shot ingame-booster-introduction maps 5 300
shot swap-tutorial maps 2 300

# NAME FRAMES SCRIPT: level 19 (Nuclear still locked) played by a player
# who reached it, with 3 Fire Bubbles, no Lightning and 2 Bombs in stock.
stock_shot() {
    local name=$1 frames=$2 script=$3
    profile "$work/settings.db" 19
    for kv in key_boosterBOOST1:3 key_boosterBOOST2:0 key_boosterBOOST4:2; do
        echo "INSERT INTO settings VALUES ('${kv%%:*}', ${kv##*:}, NULL);"
    done | sqlite3 "$work/settings.db"
    xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --bundle "$build/data/maps" --settings "$work/settings.db" \
        --size 540x960 --level 19 --play --frames "$frames" --script "$script" \
        --screenshot "$out/$name.png" | grep '^screenshot:'
}

printf 'shoot 10\nshoot -10\nshoot 20\nshoot -25\nshoot 5\n' > "$work/pet.txt"
{ cat "$work/pet.txt"; echo "booster BOOST1"; } > "$work/loaded.txt"
echo "booster BOOST2" > "$work/buy.txt"
stock_shot ingame-boosters-stocked 800 "$work/pet.txt"
stock_shot ingame-booster-loaded 900 "$work/loaded.txt"
stock_shot buy-boost-popup 400 "$work/buy.txt"

# NAME LEVEL FRAMES CHARACTER [SCRIPT]: LEVEL with CHARACTER beside the
# shooter (fresh settings).
figure_shot() {
    local name=$1 level=$2 frames=$3 character=$4 script=${5:-}
    rm -f "$work/settings.db"
    xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --bundle "$build/data/maps" --settings "$work/settings.db" \
        --size 540x960 --level "$level" --play --frames "$frames" --character "$character" \
        ${script:+--script "$script"} --screenshot "$out/$name.png" | grep '^screenshot:'
}

# The Wizard's opening dots on their way to the shooter (its first load
# waits for them), the Lion's pre-boost icon, and a pet whose ring sixteen
# shots filled (its star says it can be tapped).
for ((i = 0; i < 8; ++i)); do printf 'shoot 12\nshoot -12\n'; done > "$work/pet15.txt"
figure_shot character-wizard-opening 3 163 WIZARD
figure_shot character-lion-preboost 3 200 LION
figure_shot pet-full-ring 3290 2400 DOROTHY "$work/pet15.txt"
