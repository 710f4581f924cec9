// A level as stored: its move budget, star thresholds, target and cell
// entries, and the JSON text they are read from and written to.
//
// This folder (level) holds the level format and the hex grid it is laid
// on, all of a level that needs no board: this record, the map ids, the
// cell with its neighbours and footprints, the layout offsets, the library
// that reads levels by number, the survey and the first-shot colours. The
// objects, the shot and the board build on it.
//
// LoadFromJson never throws. Required keys: "steps_num" (integer >= 0),
// "target_bubbles" (object of integer counts) and "bubbles" (array of
// entries, each with integer "id", "x" and "y"). Optional: "target_scores"
// (array of integers; absent means no thresholds were read), "id",
// "targets" (same shape as "target_bubbles") and, per entry, "is_invalid"
// (boolean, false when absent). Unknown keys are ignored. Values past the
// limits of what a level may ask (MapInfo::MAX_MOVES and the others) are
// refused. Star thresholds that are absent or unusable are kept as read and
// only give a warning; StarThresholds() supplies usable ones.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hexpop {

// One cell entry: map id, column, row, and whether it places nothing.
struct BubbleInfo {
    int32_t id = 0;
    int32_t x = 0;
    int32_t y = 0;
    bool is_invalid = false;

    bool operator==(const BubbleInfo&) const = default;
};

// Target key -> count, in the order of the text; keys are unique.
using TargetCounts = std::vector<std::pair<std::string, int32_t>>;

struct MapInfo {
    // What a level may ask: generous for authors, and small enough that no
    // counter of play comes near overflowing.
    static constexpr int32_t MAX_MOVES = 999;
    // Each star threshold lies within -MAX_SCORE..MAX_SCORE.
    static constexpr int32_t MAX_SCORE = 10'000'000;
    // Each count of target_bubbles and targets.
    static constexpr int32_t MAX_TARGET_COUNT = 5000;
    // Columns and rows an entry may give: the rotating grid is 31 cells wide
    // and the board holds 110 rows.
    static constexpr int32_t MAX_COLUMN = 30;
    static constexpr int32_t MAX_ROW = 109;

    int32_t steps_num = 0;
    // Thresholds for one, two and three stars exactly as read or set.
    std::optional<std::vector<int32_t>> target_scores;
    int32_t id = 0;
    TargetCounts target_bubbles;
    TargetCounts targets;
    std::vector<BubbleInfo> bubbles;

    // True when target_scores holds exactly three values, the first
    // positive and each greater than the one before.
    bool HasValidStarThresholds() const;
    // Three positive, strictly increasing thresholds: target_scores when
    // valid, otherwise a repair of it. Missing values continue the given
    // ones by their last step; with none given, the first is 10 points per
    // entry (at least 100) and the others two and three times it. A first
    // value below 1 becomes 1; each later one is at least one more than the
    // one before; values past the third are ignored.
    std::array<int32_t, 3> StarThresholds() const;
    // What is wrong with target_scores, or empty when it is valid.
    std::string StarThresholdWarning() const;
    // The moves, thresholds and target counts past the limits above, each
    // named as the parser names it; empty when all are within. (Columns and
    // rows are checked against the grid by the level checks.)
    std::vector<std::string> LimitProblems() const;

    bool operator==(const MapInfo&) const = default;
};

struct MapParseResult {
    std::optional<MapInfo> map;         // set on success
    std::string error;                  // set on failure: names the key at fault
    std::vector<std::string> warnings;  // usable but suspicious values

    explicit operator bool() const { return map.has_value(); }
};

MapParseResult LoadFromJson(std::string_view text);

// Compact JSON in the editor's form: keys in the order steps_num,
// target_scores (left out when there is none), id (always 1),
// target_bubbles, targets (a copy of target_bubbles), bubbles; each entry as
// id, x, y, is_invalid.
std::string ToJson(const MapInfo& map);

}  // namespace hexpop
