/*
 * Translates the map ids and target keys of level data into kinds, colours and modes by searching
 * constant tables. A map id is looked up first in the coloured ranges, where its last digit gives
 * the colour, then among the single ids, which have no fixed colour. An id or key found in no
 * table gives NONE or nullopt. The footprint helpers turn the result of Footprint into offsets or
 * cells.
 */
#include "level/MapIds.h"

#include <algorithm>

#include "core/Random.h"
#include "level/Footprint.h"

namespace hexpop {

namespace {

// The table is scanned from the front, and several ids may share a kind, as 131 and 135 do, so a
// kind does not lead back to one id.
struct SingleId {
    int32_t mapId;
    OBJECT_ID kind;
};

// Map ids that stand for one colourless kind each.
constexpr SingleId kSingleIds[] = {
    {101, OBJECT_ID::LIGHTING},
    {102, OBJECT_ID::STONE},
    {103, OBJECT_ID::DIAMOND},
    {106, OBJECT_ID::METEOR},
    {107, OBJECT_ID::THUNDER_CLOUD},
    {109, OBJECT_ID::BOMB_FIVE},
    {111, OBJECT_ID::BOMB_THREE},
    {113, OBJECT_ID::DINO_IN_CAGE},
    {115, OBJECT_ID::DINO_COLOR_DIAMOND},
    {119, OBJECT_ID::FIRE_FLY_BUBBLE},
    {128, OBJECT_ID::DINO_BUBBLE},
    {129, OBJECT_ID::BAT},
    {130, OBJECT_ID::POISON_BUBBLE},
    {131, OBJECT_ID::BUBBLE_NO_COLOR},
    {132, OBJECT_ID::BALLOON_2HP},
    {135, OBJECT_ID::BUBBLE_NO_COLOR},
    {136, OBJECT_ID::DINO},
    {137, OBJECT_ID::MOSS},
    {138, OBJECT_ID::RAINBOW_THREE},
    {RANDOM_COLOR_MAP_ID, OBJECT_ID::BUBBLE},
    {173, OBJECT_ID::BUBBLE_SECRET},
    {ROTATE_CENTER_MAP_ID, OBJECT_ID::DINO_ROTATE},
    {201, OBJECT_ID::BUBBLE_TRIANGLE},
    {203, OBJECT_ID::BUBBLE_HEXA},
    {205, OBJECT_ID::BLACK_HOLE},
    {206, OBJECT_ID::DINO_BUBBLE_HEXA},
    {207, OBJECT_ID::DINO_BUBBLE_TRIANGLE},
    {208, OBJECT_ID::BALLOON},
    {210, OBJECT_ID::TORPEDO},
    {4019, OBJECT_ID::DINO_BUBBLE_TRIANGLE_REVERSER},
};

// The first id must be a multiple of 10, because DigitColor reads the colour from mapId % 10: 1253
// lies in the range from 1250, and its digit 3 makes it green. Ids ending in 7 to 9 belong to no
// range.
struct ColouredRange {
    int32_t first;  // the id with digit 0; the range runs to first + 6
    OBJECT_ID kind;
};

// Ranges of seven ids, one per digit colour.
constexpr ColouredRange kColouredRanges[] = {
    {0, OBJECT_ID::BUBBLE},           {10, OBJECT_ID::DINO_COLOR},    {20, OBJECT_ID::BUBBLE_CONSUME_MOVE},
    {30, OBJECT_ID::BUBBLE_ADD_MOVE}, {1250, OBJECT_ID::BUBBLE_TREE}, {1260, OBJECT_ID::BUBBLE_ADD_5_MOVE},
    {1270, OBJECT_ID::BUBBLE_MAGNET},
};

const ColouredRange* FindColouredRange(int32_t mapId) {
    for (const ColouredRange& range : kColouredRanges) {
        if (mapId >= range.first && mapId <= range.first + 6) return &range;
    }
    return nullptr;
}

// One row holds both the kind and the mode of a key, so TargetToObjectid and TargetToGameMode
// recognise the same keys.
struct TargetKey {
    std::string_view key;
    OBJECT_ID kind;
    GAME_MODE mode;
};

constexpr TargetKey kTargetKeys[] = {
    {"type_1", OBJECT_ID::DINO, GAME_MODE::DINO},
    {"type_2", OBJECT_ID::DINO_ROTATE, GAME_MODE::DINO_ROTATE},
    {"type_3", OBJECT_ID::DINO_COLOR, GAME_MODE::DINO_COLOR},
    {"type_4", OBJECT_ID::RUBY, GAME_MODE::RUBY},
};

const TargetKey* FindTargetKey(std::string_view key) {
    for (const TargetKey& entry : kTargetKeys) {
        if (entry.key == key) return &entry;
    }
    return nullptr;
}

}  // namespace

OBJECT_ID MapIdToObjectid(int32_t mapId) {
    if (const ColouredRange* range = FindColouredRange(mapId)) return range->kind;
    for (const SingleId& entry : kSingleIds) {
        if (entry.mapId == mapId) return entry.kind;
    }
    return OBJECT_ID::NONE;
}

OBJECT_COLOR DigitColor(int32_t mapId) {
    static constexpr OBJECT_COLOR kByDigit[] = {
        OBJECT_COLOR::BLUE,   OBJECT_COLOR::RED,  OBJECT_COLOR::ORANGE, OBJECT_COLOR::GREEN,
        OBJECT_COLOR::PURPLE, OBJECT_COLOR::PINK, OBJECT_COLOR::YELLOW,
    };
    // A negative id can leave a negative remainder, which would index before the table.
    if (mapId < 0) return OBJECT_COLOR::NONE;
    const int32_t digit = mapId % 10;
    return digit < 7 ? kByDigit[digit] : OBJECT_COLOR::NONE;
}

// The range test is needed because DigitColor alone would call map id 101 red, though LIGHTING has
// no colour.
OBJECT_COLOR MapIdToObjectColor(int32_t mapId) {
    return FindColouredRange(mapId) ? DigitColor(mapId) : OBJECT_COLOR::NONE;
}

OBJECT_COLOR MapIdToObjectColor(int32_t mapId, std::span<const OBJECT_COLOR> startColors, const IndexDraw& draw) {
    if (mapId != RANDOM_COLOR_MAP_ID) return MapIdToObjectColor(mapId);
    if (startColors.empty()) return OBJECT_COLOR::BLUE;
    const int count = static_cast<int>(startColors.size());
    // The clamp keeps the index in range whatever draw returns: with two start colours a draw of 2
    // becomes 1. Without a draw function the first start colour is taken.
    const int index = draw ? std::clamp(draw(count), 0, count - 1) : 0;
    return startColors[static_cast<size_t>(index)];
}

// Takes a number from random only for map id 171 with start colours present; any other call leaves
// the generator as it was.
OBJECT_COLOR MapIdToObjectColor(int32_t mapId, std::span<const OBJECT_COLOR> startColors, Random& random) {
    return MapIdToObjectColor(mapId, startColors, [&random](int n) { return random.Range(0, n); });
}

OBJECT_ID TargetToObjectid(std::string_view key) {
    const TargetKey* entry = FindTargetKey(key);
    return entry ? entry->kind : OBJECT_ID::NONE;
}

std::optional<GAME_MODE> TargetToGameMode(std::string_view key) {
    const TargetKey* entry = FindTargetKey(key);
    if (!entry) return std::nullopt;
    return entry->mode;
}

bool IsMultiCell(OBJECT_ID kind) { return !Footprint(kind, 0, 0).empty(); }

bool CountsForTarget(OBJECT_ID target, OBJECT_ID kind) {
    using enum OBJECT_ID;
    switch (target) {
        case DINO:
            return kind == DINO || kind == DINO_IN_CAGE || kind == DINO_BUBBLE || kind == DINO_BUBBLE_HEXA ||
                   kind == DINO_BUBBLE_TRIANGLE || kind == DINO_BUBBLE_TRIANGLE_REVERSER;
        case DINO_COLOR: return kind == DINO_COLOR || kind == DINO_COLOR_DIAMOND;
        // An exact match, so NONE matches NONE; a caller has to leave out unknown kinds and keys
        // beforehand.
        default: return kind == target;
    }
}

std::vector<std::pair<int, int>> FootprintOffsets(OBJECT_ID kind, int row) {
    // Only the row's parity matters; anchoring on row 0 or 1 keeps it.
    const int32_t parity = row & 1;
    std::vector<std::pair<int, int>> offsets;
    // For row 7 the anchor is (0, 1), so a footprint cell at (1, 2) would become the offset (1,
    // 1).
    for (const CellXY& cell : Footprint(kind, 0, parity)) offsets.emplace_back(cell.X, cell.Y - parity);
    return offsets;
}

// Empty for a one-cell kind, so the result alone does not tell that (x, y) itself is taken.
std::vector<std::pair<int, int>> FootprintCells(OBJECT_ID kind, int x, int y) {
    std::vector<std::pair<int, int>> cells;
    for (const CellXY& cell : Footprint(kind, x, y)) cells.emplace_back(cell.X, cell.Y);
    return cells;
}

}  // namespace hexpop
