#!/usr/bin/env bash
# Regenerates the screenshots of docs/screenshots with the game's
# screenshot mode, under Xvfb (540 x 960, fixed frames of 1/60 s, seed 1,
# fresh settings each).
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

# NAME BUNDLE LEVEL FRAMES [SCRIPT]
shot() {
    local name=$1 bundle=$2 level=$3 frames=$4 script=${5:-}
    rm -f "$work/settings.db"
    xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --bundle "$build/data/$bundle" --settings "$work/settings.db" \
        --size 540x960 --level "$level" --frames "$frames" ${script:+--script "$script"} \
        --screenshot "$out/$name.png" | grep '^screenshot:'
}

# NAME FRAMES [POPUP]: the home screen, with a popup opened over it.
home() {
    local name=$1 frames=$2 popup=${3:-}
    rm -f "$work/settings.db"
    xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --bundle "$build/data/maps" --settings "$work/settings.db" \
        --size 540x960 --home ${popup:+--popup "$popup"} --frames "$frames" \
        --screenshot "$out/$name.png" | grep '^screenshot:'
}

shot level1 maps 1 120
shot every-kind test_maps 8 120
shot tall-level-mid-scroll maps 3290 45
shot rotating-mid-spin maps 10 110 "$work/rotating.txt"
home main-menu-bar 30
home settings-popup 60 PopupSetting
